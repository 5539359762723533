#include "editor/engine/glyph_walker.h"

#include <gtest/gtest.h>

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
  std::string storedCode;
  Commands delivered;
  GlyphWalker walker{clock, [this] { return storedCode; },
                     [this](const std::string& c) { delivered.push_back(c); }};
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
    storedCode = c.line;
    walker.startWalk();
    EXPECT_EQ(walkToEnd(), c.commands);
    EXPECT_FALSE(walker.isRunning());
  }
}

TEST_F(GlyphWalkerTest, TicksEveryMillisecond) {
  storedCode = "A|B|";
  walker.startWalk();
  clock.advanceBy(milliseconds(0));
  EXPECT_TRUE(delivered.empty());
  clock.advanceBy(milliseconds(1));
  EXPECT_EQ(delivered, (Commands{"A"}));
  clock.advanceBy(milliseconds(1));
  EXPECT_EQ(delivered, (Commands{"A", "B"}));
}

TEST_F(GlyphWalkerTest, TextEditedDuringTheWalkIsReadByTheRemainingTicks) {
  storedCode = "A|B|C|";
  walker.startWalk();
  clock.advanceBy(milliseconds(1));
  storedCode = "X|Y|Z|";
  EXPECT_EQ(walkToEnd(), (Commands{"Y", "Z", ""}));
}

TEST_F(GlyphWalkerTest, RestartWithoutResetContinuesFromThePosition) {
  storedCode = "A|";
  walker.startWalk();
  walkToEnd();
  storedCode = "X|Y|";
  walker.startWalk();  // typing restarts the timer only
  EXPECT_EQ(walkToEnd(), (Commands{""}));
}

TEST_F(GlyphWalkerTest, StopWalkResetsThePositionButKeepsTakenCommands) {
  storedCode = "A|B|C|";
  walker.startWalk();
  clock.advanceBy(milliseconds(1));
  walker.stopWalk();
  EXPECT_FALSE(walker.isRunning());
  EXPECT_FALSE(clock.runNext());

  // The next tick handles command 0 again and takes entry 0 of the kept list, so the new
  // text's commands come one tick late.
  storedCode = "X|Y|";
  walker.startWalk();
  EXPECT_EQ(walkToEnd(), (Commands{"A", "X", "Y", ""}));
}

}  // namespace
}  // namespace editor
