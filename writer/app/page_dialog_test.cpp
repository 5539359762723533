/*
 * Drives the page dialog through its named child widgets and checks the settings, the writer and
 * the view behind it. Each test opens the dialog on a harness with chosen settings, edits the
 * fields, and either calls accept or clicks a button. Together they cover a successful OK, the
 * line interval button, and refused values.
 */
#include "writer/app/page_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "writer/app/writer_dialog_test.h"

namespace writer {
namespace {

class PageDialogTest : public WriterDialogTest<PageDialog> {
 protected:
  // The page lines are appended to the initial settings text, so each one passed in needs its own
  // CR LF. With no argument the page settings are left as the initial text has them.
  PageDialog& open(const std::string& page = "") {
    return openOn(std::make_unique<testing::WriterHarness>(testing::initialSettings() + page));
  }
};

TEST_F(PageDialogTest, ShowsTheSettingsAndKeepsWhatOkSets) {
  open("pole=12\r\nvyravn=2\r\nperenos=1\r\n");
  EXPECT_TRUE(child<QCheckBox>("wrapBox")->isChecked());
  EXPECT_EQ(child<QLineEdit>("leftEdit")->text(), "12");
  EXPECT_EQ(child<QLineEdit>("topEdit")->text(), "");
  EXPECT_EQ(child<QComboBox>("alignmentBox")->currentIndex(), 2);
  EXPECT_FALSE(child<QCheckBox>("freshCanvasBox")->isChecked());

  // The spy must be in place before accept, since the signal is emitted inside that call.
  QSignalSpy applied(dialog.get(), &PageDialog::applied);
  child<QCheckBox>("wrapBox")->setChecked(false);
  child<QLineEdit>("topEdit")->setText(QStringLiteral("7.5"));
  child<QComboBox>("alignmentBox")->setCurrentIndex(1);
  child<QLineEdit>("indentEdit")->setText(QStringLiteral("20"));
  child<QCheckBox>("freshCanvasBox")->setChecked(true);
  dialog->accept();
  EXPECT_EQ(applied.count(), 1);
  EXPECT_FALSE(dialog->isVisible());
  // An unticked box is stored as an empty text, not as "0".
  EXPECT_EQ(setting("perenos"), "");
  // The left margin was not edited here, so its text must pass through the dialog unchanged.
  EXPECT_EQ(setting("pole"), "12");
  EXPECT_EQ(setting("pole-verh"), "7.5");
  EXPECT_EQ(setting("vyravn"), "1");
  EXPECT_EQ(setting("abzac"), "20");
  EXPECT_EQ(setting("novyi holst"), "1");
  EXPECT_EQ(harness->writer->pageTexts().top, "7.5");
}

// The harness's font draws its 'I' from 0 to 10 units: the lines never touch at an interval of 10
// at font size 1, and of 10 + 2 x 5.184 with the hand at full strength.
TEST_F(PageDialogTest, OffersTheLineIntervalThatFitsTheFontAndTheHand) {
  // The hand at full strength adds 2 x 5.184 = 10.368 to the font's 10, so 20.368 is offered as
  // 20.4 against the present 20.
  open("pocherk=1\r\n");
  EXPECT_TRUE(child<QLabel>("fittingIntervalLabel")
                  ->text()
                  .contains(QStringLiteral("font: 20.4 (now 20)")));
  auto* set = child<QPushButton>("fittingIntervalButton");
  ASSERT_TRUE(set->isEnabled());
  // No accept follows: the click alone must reach both the settings and the view. With the
  // interval now at the fitting value, the button has nothing left to do and goes grey.
  set->click();
  EXPECT_EQ(setting("ms-int"), "20.4");
  EXPECT_EQ(harness->view.settingTexts[static_cast<int>(layout::SettingField::LineInterval)],
            "20.4");
  EXPECT_FALSE(set->isEnabled());
}

// A value that cannot be read or leaves no room is named in the dialog, which stays open with
// everything typed; nothing reaches the settings file.
TEST_F(PageDialogTest, RefusesBadValuesNamingTheKeyAndKeepsTheTyping) {
  // Each row gives the field, the text typed into it, and the key with that text which the message
  // must hold. Unreadable, negative and too large values share one refusal.
  const struct {
    const char* field;
    const char* typed;
    const char* named;
  } cases[] = {
      {"leftEdit", "abc", "pole=abc"},    {"leftEdit", "-4", "pole=-4"},
      {"leftEdit", "1000", "pole=1000"},  {"topEdit", "390", "pole-verh=390"},
      {"indentEdit", "1e9", "abzac=1e9"}, {"indentEdit", "270", "abzac=270"},
  };
  for (const auto& c : cases) {
    // A fresh dialog for each row keeps one bad value from spoiling the next.
    open();
    QSignalSpy applied(dialog.get(), &PageDialog::applied);
    // A valid change is made beside the bad one, to show that a refusal stores neither of them
    // while the tick stays in the dialog.
    child<QCheckBox>("wrapBox")->setChecked(true);
    auto* edit = child<QLineEdit>(c.field);
    edit->setText(QString::fromLatin1(c.typed));
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible()) << c.typed;
    EXPECT_EQ(applied.count(), 0);
    const QString shown = child<QLabel>("problemLabel")->text();
    EXPECT_TRUE(shown.contains(QString::fromLatin1(c.named))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("На холсте нет места"))) << shown.toStdString();
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
    EXPECT_TRUE(child<QCheckBox>("wrapBox")->isChecked());
    EXPECT_EQ(setting("perenos"), "");
    EXPECT_EQ(harness->writer->pageTexts(), layout::PageTexts());
  }
}

}  // namespace
}  // namespace writer
