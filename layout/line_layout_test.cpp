/*
 * These tests feed hand-written pen moves and character checks to a line layout and compare its
 * origin, its line base and the order of its signals. One fixture plays every listener: each
 * layout signal adds a word to a shared log, a request for a new line is answered at once, and a
 * changed canvas height is passed back to the layout. The set-up leaves the layout on its first
 * line with an empty log.
 */
#include "layout/line_layout.h"

#include <gtest/gtest.h>

#include "testing/initial_settings.h"
#include "testing/memory_file_system.h"
#include "testing/recording_painter.h"
#include "testing/recording_problems.h"

namespace layout {
namespace {

// The layout with its settings file, preview and a record of its signals.
class LayoutTest : public ::testing::Test, LayoutListener, FormulaReporter, SettingsListener {
 protected:
  LayoutTest() {
    // The settings must be loaded before the layout is reset. The log is cleared last, so a test
    // sees none of the signals the set-up may have caused.
    files_.addFile("/w/pysk.ini", testing_support::initialSettings());
    settings_.loadSettings();
    layout_.resetLayout();
    layout_.newLine();
    log_.clear();
  }

  void newLineNeeded() override {
    // This runs while checkCharacter() is still under way, so one check can log "newline accepted
    // ".
    log_ += "newline ";
    layout_.newLine();
  }
  void canvasFull(const core::Value& sum) override { log_ += "full(" + sum.toText() + ") "; }
  void characterAccepted() override { log_ += "accepted "; }
  void outputCleared() override { log_ += "cleared "; }
  void formulaFailed(const core::FormulaFailure&) override { log_ += "failure "; }
  void settingTextChanged(SettingField, const std::string&, std::size_t) override {}
  void canvasHeightChanged(double height) override { layout_.canvasHeightChanged(height); }

  std::string check(const char* character) {
    // Clearing first makes the result the signals of this one check.
    log_.clear();
    layout_.checkCharacter(character);
    return log_;
  }

  // The order of the members matters: each object takes references to those declared above it, and
  // they are destroyed in reverse.
  testing_support::MemoryFileSystem files_;
  testing_support::RecordingProblems questions_;
  folders::SettingsFile settingsFile_{files_, folders::ProgramFolder("/w"), questions_};
  LayoutSettings settings_{settingsFile_, *this, *this};
  testing_support::RecordingPainter painter_;
  PreviewCanvas preview_{painter_, [this] { return settings_.canvasHeight().toReal(); }, *this};
  LineLayout layout_{settings_, preview_, *this, *this};
  std::string log_;
};

TEST_F(LayoutTest, StartsOneLineIntervalBelowTheTop) {
  EXPECT_EQ(layout_.lineBase(), 380);
  EXPECT_EQ(layout_.absX(), core::Value(0));  // the integer 0 until a first coordinate
  layout_.placeLine("G0 X2 Y3 Z4");
  EXPECT_EQ(layout_.absX(), core::Value(2.0));
  // The line base is added to the Y of the move: 380 + 3 = 383.
  EXPECT_EQ(layout_.absY(), core::Value(383.0));
}

TEST_F(LayoutTest, TestsTheRightEdgeWithTheLastPointPlaced) {
  layout_.placeLine("G0 X264 Y0 Z4");
  EXPECT_EQ(check("A"), "accepted ");  // 264 + 35 < 300
  layout_.placeLine("G0 X265 Y0 Z4");
  // 265 + 35 = 300 is no longer below 300, so a new line is asked for before the character is
  // accepted.
  EXPECT_EQ(check("A"), "newline accepted ");
  EXPECT_EQ(layout_.lineBase(), 360);
  // A new line leaves the last point where it was: the next character starts yet another line.
  EXPECT_EQ(check("B"), "newline accepted ");
  // Line breaks are never moved by the right edge, only tested for room.
  EXPECT_EQ(check("\r"), "accepted ");
  EXPECT_EQ(check("\n"), "accepted ");
}

TEST_F(LayoutTest, AdvancesToTheRightmostPointAndNeverBack) {
  layout_.placeLine("G0 X5 Y0 Z4");
  layout_.placeLine("G1 X-3 Y0");
  // The furthest X is 5, not the later -3, so the origin moves to 5 and X1 lands on 6.
  layout_.advanceCharacter();
  layout_.placeLine("G0 X1 Y0 Z4");
  EXPECT_EQ(layout_.absX(), core::Value(6.0));
  layout_.placeLine("G1 Y5");  // no X: the character origin stays
  layout_.advanceCharacter();
  layout_.placeLine("G0 X0 Y0 Z4");
  // The X1 move had reached 6, which the second advance made the origin, so X0 lands on 6.
  EXPECT_EQ(layout_.absX(), core::Value(6.0));
}

TEST_F(LayoutTest, ReportsAFullCanvasBelowTheLastLine) {
  // Each line takes 20 off the base: 380 - 19 * 20 = 0.
  for (int line = 0; line < 19; ++line) layout_.newLine();
  EXPECT_EQ(layout_.lineBase(), 0);
  EXPECT_EQ(check("A"), "accepted ");  // 0 + 20 > 16
  layout_.newLine();
  // The base is now -20, and -20 + 20 = 0 is not above 16. That sum travels with the signal.
  EXPECT_EQ(check("A"), "full(0) ");
  log_.clear();
  layout_.nextCanvas();
  // The character held back by the full canvas is accepted before the clearing is told.
  EXPECT_EQ(log_, "accepted cleared ");
  EXPECT_EQ(layout_.lineBase(), 380);
}

TEST_F(LayoutTest, MovesTheLineToTheTopWhenTheCanvasHeightChanges) {
  settings_.edit(SettingField::CanvasHeight, "200", 3);
  // The base is the new height itself; the interval comes off only with the next new line.
  EXPECT_EQ(layout_.lineBase(), 200);
  settings_.edit(SettingField::LineInterval, "0", 1);
  layout_.newLine();
  EXPECT_EQ(layout_.lineBase(), 200);  // a zero interval keeps every line on one base
}

TEST_F(LayoutTest, ScalesGlyphsByTheFontSizeText) {
  settings_.edit(SettingField::FontSize, "2,5", 3);  // the comma is skipped: 25
  layout_.placeLine("G0 X1 Y1 Z4");
  EXPECT_EQ(layout_.absX(), core::Value(25.0));
  // Y1 is multiplied by 25 before the base is added, giving 405.
  EXPECT_EQ(layout_.absY(), core::Value(380 + 25.0));
}

TEST_F(LayoutTest, EndsTheCheckAtAFormulaFailure) {
  settings_.edit(SettingField::RightField, "1e999", 5);
  // 1e999 is beyond the range of a double. The failure is the only signal: the character is
  // neither accepted nor moved to a new line.
  EXPECT_EQ(check("A"), "failure ");
}

}  // namespace
}  // namespace layout
