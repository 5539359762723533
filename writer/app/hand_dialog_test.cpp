/*
 * Drives the Hand dialog through its widgets and checks the sample segments, the problem label and
 * the stored settings. Each test opens the dialog on a harness whose font can write the sample
 * word, then types or clicks as a user would. Real key events matter here, because the dialog
 * listens to textEdited, which setText() and clear() do not emit.
 */
#include "writer/app/hand_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "writer/app/writer_dialog_test.h"

namespace writer {
namespace {

// A font that writes "hello": each letter a stroke of its own shape.
std::string helloFont() {
  // The space has a pen-up move and no G1, so it adds distance but no segment.
  return testing::fontText({{'h',
                             "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y12|G0 Z4|G0 X1 Y6 Z4|G1 Z0|G1 X4 Y7|"
                             "G1 X5 Y0|G0 Z4|G0 X6 Y0 Z4|"},
                            {'e',
                             "G0 X1 Y3 Z4|G1 Z0|G1 X5 Y4|G1 X3 Y7|G1 X1 Y3|G1 X4 Y0|G0 Z4|"
                             "G0 X6 Y0 Z4|"},
                            {'l', "G0 X1 Y0 Z4|G1 Z0|G1 X1.5 Y12|G0 Z4|G0 X3 Y0 Z4|"},
                            {'o',
                             "G0 X3 Y0 Z4|G1 Z0|G1 X5 Y3|G1 X3 Y7|G1 X1 Y3|G1 X3 Y0|G0 Z4|"
                             "G0 X6 Y0 Z4|"},
                            {' ', "G0 X5 Y0 Z4|"}});
}

class HandDialogTest : public WriterDialogTest<HandDialog> {
 protected:
  // The hand argument holds whole settings lines, each ended by CR LF, which are appended to the
  // initial settings.
  HandDialog& open(const std::string& hand = "") {
    return openOn(
        std::make_unique<testing::WriterHarness>(testing::initialSettings() + hand, helloFont()));
  }
  QLineEdit* field(const char* key) { return child<QLineEdit>(key); }
  QLabel* problem() { return child<QLabel>("problemLabel"); }
  // Returns a reference into the view, which the next refresh changes; a test that compares
  // samples must copy the earlier one.
  const std::vector<std::pair<layout::Pixel, layout::Pixel>>& sample() {
    return child<HandSampleView>("handSample")->segments();
  }
};

TEST_F(HandDialogTest, TheSampleFollowsTheSettingsAsTheyAreTyped) {
  open("pocherk=0.4\r\nzerno=17\r\n");
  EXPECT_EQ(field("pocherk")->text(), "0.4");
  EXPECT_EQ(child<QSlider>("strengthSlider")->value(), 40);
  EXPECT_EQ(field("zerno")->text(), "17");
  // Plain auto drops the reference, so this is the copy needed for the comparisons below.
  const auto first = sample();
  // Guards against comparing empty samples. The font's "hello" has 3 + 4 + 1 + 1 + 4 = 13 drawing
  // moves, and three words make 39.
  ASSERT_GT(first.size(), 20u);
  QTest::keyClicks(field("pocherk-naklon"), QStringLiteral("1"));
  EXPECT_NE(sample(), first);
  // Another seed, another sample; the same seed, the same one.
  QTest::keyClick(field("pocherk-naklon"), Qt::Key_Backspace);
  EXPECT_EQ(sample(), first);
  child<QPushButton>("newSeedButton")->click();
  EXPECT_NE(field("zerno")->text(), "17");
  EXPECT_NE(sample(), first);
}

TEST_F(HandDialogTest, AValueThatCannotBeReadIsNamedAndNothingTypedIsLost) {
  open();
  QTest::keyClicks(field("pocherk"), QStringLiteral("strong"));
  EXPECT_TRUE(problem()->isVisible());
  EXPECT_TRUE(problem()->text().contains(QStringLiteral("pocherk")));
  // Called directly, as the OK button would do; the writer refuses the text, so the dialog stays
  // visible and the setting stays empty.
  dialog->accept();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(field("pocherk")->text(), "strong");
  EXPECT_EQ(setting("pocherk"), "");

  // clear() alone does not refresh the dialog; the key clicks after it do.
  field("pocherk")->clear();
  QTest::keyClicks(field("pocherk"), QStringLiteral("0,6"));
  EXPECT_FALSE(problem()->isVisible());
  EXPECT_EQ(child<QSlider>("strengthSlider")->value(), 60);
  child<QCheckBox>("variantsBox")->click();
  child<QCheckBox>("joinedBox")->click();
  child<QCheckBox>("smoothBox")->click();
  QSignalSpy applied(dialog.get(), &HandDialog::applied);
  dialog->accept();
  EXPECT_EQ(applied.count(), 1);
  EXPECT_FALSE(dialog->isVisible());
  // The text is stored as typed, with its decimal comma, although the slider read it as 60.
  EXPECT_EQ(setting("pocherk"), "0,6");
  EXPECT_EQ(setting("varianty"), "1");
  EXPECT_EQ(setting("svyaz"), "1");
  EXPECT_EQ(setting("gladko"), "1");
  EXPECT_TRUE(harness->writer->handChangesDrawing());
}

}  // namespace
}  // namespace writer
