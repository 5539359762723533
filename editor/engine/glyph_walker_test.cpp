#include "editor/engine/glyph_walker.h"

#include <gtest/gtest.h>

#include "core/glyph_line.h"
#include "core/virtual_clock.h"

namespace editor {
namespace {

using Commands = std::vector<std::string>;
using std::chrono::milliseconds;

class GlyphWalkerTest : public ::testing::Test {
 protected:
  // Runs the walk until it stops by itself.
  Commands walkToEnd() {
    delivered.clear();
    clock.runUntilIdle(1000);
    return delivered;
  }

  core::VirtualClock clock;
  Commands delivered;
  GlyphWalker walker{clock, [this](const std::string& c) { delivered.push_back(c); }};
};

TEST_F(GlyphWalkerTest, WalksOneCommandPerTickAndEndsWithTheEmptyOne) {
  struct Case {
    const char* line;
    Commands commands;
  };
  const Case cases[] = {
      {"A|B|", {"A", "B", ""}},
      {"A|B", {"A", "B", ""}},
      {"A||B|", {"A", ""}},   // the empty command ends the walk
      {"G0 X1 Y1 Z4", {""}},  // no "|": nothing is taken
      {"", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    walker.reset();
    walker.setText(c.line);
    walker.startWalk();
    EXPECT_EQ(walkToEnd(), c.commands);
    EXPECT_FALSE(walker.isRunning());
  }
}

// The walk keeps its place in the text; it must find the same commands as cutting the line
// afresh for every k, also when the text changes under it or the position goes back.
TEST_F(GlyphWalkerTest, FindsTheCommandsThatCuttingTheLineAfreshFinds) {
  const char* lines[] = {"A|B|C|", "A|B", "|A|", "AB", "A|||", "G0 X1 Y1 Z4|G1 Z0|G1 X2 Y2|G0 Z4|"};
  for (const char* line : lines) {
    for (const char* before : {"", "X|Y|Z|W|V|"}) {
      SCOPED_TRACE(std::string(line) + " after " + before);
      walker.reset();
      walker.setText(before);
      walker.startWalk();
      clock.advanceBy(milliseconds(2));
      walker.setText(line);
      walker.stopWalk();
      walker.reset();
      walker.startWalk();
      Commands expected;
      for (std::size_t k = 0;; ++k) {
        expected.push_back(core::glyphCommand(line, k));
        if (expected.back().empty()) break;
      }
      // A line without "|" takes nothing: its single tick delivers the empty command.
      if (std::string_view(line).find('|') == std::string_view::npos) expected = {""};
      EXPECT_EQ(walkToEnd(), expected);
    }
  }
}

TEST_F(GlyphWalkerTest, TicksEveryMillisecond) {
  walker.setText("A|B|");
  walker.startWalk();
  clock.advanceBy(milliseconds(0));
  EXPECT_TRUE(delivered.empty());
  clock.advanceBy(milliseconds(1));
  EXPECT_EQ(delivered, (Commands{"A"}));
  clock.advanceBy(milliseconds(1));
  EXPECT_EQ(delivered, (Commands{"A", "B"}));
}

TEST_F(GlyphWalkerTest, TextEditedDuringTheWalkIsReadByTheRemainingTicks) {
  walker.setText("A|B|C|");
  walker.startWalk();
  clock.advanceBy(milliseconds(1));
  walker.setText("X|Y|Z|");
  EXPECT_EQ(walkToEnd(), (Commands{"Y", "Z", ""}));
}

TEST_F(GlyphWalkerTest, RestartWithoutResetContinuesFromThePosition) {
  walker.setText("A|");
  walker.startWalk();
  walkToEnd();
  walker.setText("X|Y|");
  walker.startWalk();  // typing restarts the timer only
  EXPECT_EQ(walkToEnd(), (Commands{""}));
}

TEST_F(GlyphWalkerTest, StopWalkResetsThePositionButKeepsTakenCommands) {
  walker.setText("A|B|C|");
  walker.startWalk();
  clock.advanceBy(milliseconds(1));
  walker.stopWalk();
  EXPECT_FALSE(walker.isRunning());
  EXPECT_FALSE(clock.runNext());

  // The next tick handles command 0 again and takes entry 0 of the kept list, so the new
  // text's commands come one tick late.
  walker.setText("X|Y|");
  walker.startWalk();
  EXPECT_EQ(walkToEnd(), (Commands{"A", "X", "Y", ""}));
}

}  // namespace
}  // namespace editor
