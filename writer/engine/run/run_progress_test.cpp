#include "writer/engine/run/run_progress.h"

#include <gtest/gtest.h>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using std::chrono::milliseconds;
using testing::WriterHarness;

TEST(RunProgress, DurationsInMinutesAndSecondsRoundedUp) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0:00"},
      {1, "0:01"},
      {999, "0:01"},
      {1000, "0:01"},
      {1001, "0:02"},
      {65'000, "1:05"},
      {3'599'000, "59:59"},
      {3'600'000, "1:00:00"},
      {3'723'000, "1:02:03"},
      {-5, "0:00"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(durationText(milliseconds(ms)), text) << ms;
}

TEST(RunProgress, TextNamesCharactersCanvasAndTimeLeft) {
  EXPECT_EQ(progressText(RunProgress{120, 3000, 2}, milliseconds(65'000)),
            "Символы Characters 120 / 3000   Холст Canvas 2   Осталось Left 1:05");
  EXPECT_EQ(progressText(RunProgress{}, std::nullopt),
            "Символы Characters 0 / 0   Холст Canvas 1   Осталось Left –");
}

// A canvas of three lines, so the fourth 'I' goes to a second canvas; each 'I' takes four
// ticks and a fifth for its end.
TEST(RunProgress, FollowsARunThroughItsCanvasesAndErase) {
  WriterHarness h(testing::settingsWithCanvas(300, 60));
  Writer& writer = h.start();
  const auto progress = [&] {
    const RunProgress p = writer.progress();
    return std::to_string(p.charactersDone) + "/" + std::to_string(p.characterCount) + " canvas " +
           std::to_string(p.canvasNumber);
  };
  EXPECT_EQ(progress(), "0/0 canvas 1");
  writer.editText("I\r\nI\r\nI\r\nI");
  EXPECT_EQ(progress(), "0/10 canvas 1");  // the text to run, before Start

  writer.toggleRunState();
  h.clock.advanceBy(milliseconds(4));
  EXPECT_EQ(progress(), "0/10 canvas 1");  // the first glyph is still being drawn
  h.clock.advanceBy(milliseconds(1));
  EXPECT_EQ(progress(), "1/10 canvas 1");

  // A pause lets the current glyph, the second 'I', finish and counts it.
  h.clock.advanceBy(milliseconds(3));
  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(progress(), "4/10 canvas 1");
  EXPECT_EQ(writer.outputLines().size(), 8u);

  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(writer.text(), "");
  EXPECT_EQ(progress(), "10/10 canvas 2");  // the finished text keeps its count

  writer.editText("II");
  EXPECT_EQ(progress(), "0/2 canvas 2");  // the next text goes on on the same canvas
  writer.erase();
  EXPECT_EQ(progress(), "0/2 canvas 1");
  writer.editText("");
  EXPECT_EQ(progress(), "0/0 canvas 1");
}

}  // namespace
}  // namespace writer
