/*
 * Drives the machine dialog through its real widgets and checks what reaches the writer and the
 * settings file. Each test opens the dialog on a freshly started writer, edits the fields as a
 * user would, and reads the outcome back from the widgets, from the writer in the harness and from
 * the saved settings. One test covers the preset box following the fields, one an accepted OK, and
 * one a table of inputs that OK must refuse without any change outside the dialog.
 */
#include "writer/app/machine_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "writer/app/writer_dialog_test.h"
#include "writer/engine/settings/machine_presets.h"

namespace writer {
namespace {

class MachineDialogTest : public WriterDialogTest<MachineDialog> {
 protected:
  // The dialog on a writer started with the given settings file.
  MachineDialog& open(const std::string& settings = testing::initialSettings()) {
    // The dialog keeps only a reference to its writer, so the harness that owns the writer has to
    // outlive it.
    return openOn(std::make_unique<testing::WriterHarness>(settings));
  }
  QComboBox* presetBox() { return child<QComboBox>("presetBox"); }
  QLineEdit* penDown() { return child<QLineEdit>("penDownEdit"); }
  QLineEdit* penUp() { return child<QLineEdit>("penUpEdit"); }
  QPlainTextEdit* header() { return child<QPlainTextEdit>("headerEdit"); }
  QPlainTextEdit* footer() { return child<QPlainTextEdit>("footerEdit"); }
  QLabel* problem() { return child<QLabel>("problemLabel"); }
};

TEST_F(MachineDialogTest, ShowsTheWritersCodesAndThePresetTheyMatch) {
  // The file spells a line break inside a value as backslash and n, while a real CR LF ends the
  // setting; the header field must show the former as two lines.
  open(testing::initialSettings() + "header=G21\\nF500\r\nfooter=M2\r\n");
  EXPECT_EQ(penDown()->text(), "Z1");
  EXPECT_EQ(penUp()->text(), "Z4");
  EXPECT_EQ(header()->toPlainText(), "G21\nF500");
  EXPECT_EQ(footer()->toPlainText(), "M2");
  // The custom entry comes after the presets, so its index equals their number.
  const int custom = static_cast<int>(machinePresets().size());
  EXPECT_EQ(presetBox()->count(), custom + 1);
  EXPECT_EQ(presetBox()->currentIndex(), custom);

  // Choosing a preset fills all four fields, and the box follows the fields as they change.
  presetBox()->activated(2);
  const MachinePreset& servo = machinePresets()[2];
  EXPECT_EQ(penDown()->text(), QString::fromUtf8(servo.penDown));
  EXPECT_EQ(penUp()->text(), QString::fromUtf8(servo.penUp));
  EXPECT_EQ(header()->toPlainText(), QString::fromUtf8(servo.header));
  EXPECT_EQ(footer()->toPlainText(), QString::fromUtf8(servo.footer));
  // Emitting activated does not move a combo box by itself, so this index shows that the dialog
  // selected the matching preset.
  EXPECT_EQ(presetBox()->currentIndex(), 2);
  // The extra digit makes the pen-down code differ from the preset's; Backspace restores the exact
  // text, and the match with it.
  QTest::keyClicks(penDown(), QStringLiteral("0"));
  EXPECT_EQ(presetBox()->currentIndex(), custom);
  QTest::keyClick(penDown(), Qt::Key_Backspace);
  EXPECT_EQ(presetBox()->currentIndex(), 2);
  // Custom keeps what the fields hold.
  presetBox()->activated(custom);
  EXPECT_EQ(penDown()->text(), QString::fromUtf8(servo.penDown));
}

TEST_F(MachineDialogTest, OkHandsTheCodesToTheWriterAndTheSettingsFile) {
  open();
  QSignalSpy applied(dialog.get(), &MachineDialog::applied);
  presetBox()->activated(0);
  header()->appendPlainText(QStringLiteral("(C:\\plot)"));
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(applied.count(), 1);
  const MachinePreset& linuxCnc = machinePresets()[0];
  EXPECT_EQ(harness->writer->penDownCode(), linuxCnc.penDown);
  // The writer holds the header unescaped, with a real line feed and a single backslash.
  EXPECT_EQ(harness->writer->header(), std::string(linuxCnc.header) + "\n(C:\\plot)");
  // In the file the line feed becomes backslash and n, and a typed backslash is doubled, so that
  // the two stay distinct when read back.
  EXPECT_EQ(setting("header"), "G17 G21 G40 G49 G54 G80 G90 G94 F1000\\nG0 Z4\\n(C:\\\\plot)");
  EXPECT_EQ(setting("footer"), "M2");
  EXPECT_EQ(setting("kod-opus"), "Z1");
}

// Input that a controller could not use is named in the dialog, which stays open with every
// field as typed; nothing reaches the writer or the settings file.
TEST_F(MachineDialogTest, RefusesFieldsAControllerCannotUseAndKeepsThem) {
  const struct {
    const char* name;
    const char* penDown;
    const char* penUp;
    QString header;
    QString footer;
    const char* message;  // a part of the message
  } cases[] = {
      {"empty pen-down code", "", "Z4", "G21", "M2", "The pen-down code is empty"},
      {"blank pen-up code", "Z1", "  ", "G21", "M2", "The pen-up code is empty"},
      {"header outside Windows-1251", "Z1", "Z4", QStringLiteral("G21 (→ start)"), "M2",
       "The header: the character «→» (U+2192) has no Windows-1251 code"},
      {"footer outside Windows-1251", "Z1", "Z4", "G21", QStringLiteral("M2 (完)"),
       "The footer: the character «完»"},
      {"pen code outside Windows-1251", "Z1", "Z4 ✓", "", "", "The pen-up code: the character «✓»"},
      {"footer too long for the settings file", "Z1", "Z4", "", QString(3000, QLatin1Char('M')),
       "The footer: longer than 2047 characters"},
  };
  for (const auto& c : cases) {
    // A new writer for each case keeps the codes of one row from affecting the next.
    open();
    penDown()->setText(QString::fromUtf8(c.penDown));
    penUp()->setText(QString::fromUtf8(c.penUp));
    header()->setPlainText(c.header);
    footer()->setPlainText(c.footer);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible()) << c.name;
    // A child widget counts as visible only while its dialog is shown too.
    EXPECT_TRUE(problem()->isVisible()) << c.name;
    EXPECT_TRUE(problem()->text().contains(QString::fromUtf8(c.message)))
        << c.name << ": " << problem()->text().toStdString();
    EXPECT_EQ(penDown()->text(), QString::fromUtf8(c.penDown)) << c.name;
    EXPECT_EQ(penUp()->text(), QString::fromUtf8(c.penUp)) << c.name;
    EXPECT_EQ(header()->toPlainText(), c.header) << c.name;
    EXPECT_EQ(footer()->toPlainText(), c.footer) << c.name;
    // The writer must still hold its starting codes: the blank pen-up code of the second row, for
    // instance, would appear here instead of Z4.
    EXPECT_EQ(harness->writer->penDownCode(), "Z1") << c.name;
    EXPECT_EQ(harness->writer->penUpCode(), "Z4") << c.name;
    EXPECT_EQ(harness->writer->header(), "") << c.name;
    EXPECT_EQ(setting("footer"), "") << c.name;
  }
}

}  // namespace
}  // namespace writer
