/*
 * Checks the duration format on both sides of an hour, and the progress text with and without a
 * time left.
 */
#include "sender/engine/progress_text.h"

#include <gtest/gtest.h>

namespace sender {
namespace {

TEST(ProgressText, DurationsAndTheTimeLeftOnceKnown) {
  using std::chrono::milliseconds;
  EXPECT_EQ(durationText(milliseconds(0)), "0:00");
  // 65.999 seconds are shown as 65: the rest is cut off.
  EXPECT_EQ(durationText(milliseconds(65999)), "1:05");
  EXPECT_EQ(durationText(milliseconds(3600000 + 61000)), "1:01:01");
  JobProgress progress{0, 400, 0, 2, milliseconds(0), std::nullopt};
  EXPECT_EQ(progressText(progress), "line 0 of 400, file 1 of 2, 0:00 elapsed");
  // File index 1 is the second file, shown as "file 2 of 2".
  progress = {120, 400, 1, 2, milliseconds(12000), milliseconds(28000)};
  EXPECT_EQ(progressText(progress), "line 120 of 400, file 2 of 2, 0:12 elapsed, 0:28 left");
}

}  // namespace
}  // namespace sender
