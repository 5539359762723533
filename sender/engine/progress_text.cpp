/*
 * Formats a job's progress and durations as the short texts shown to the user, with no state of
 * its own.
 */
#include "sender/engine/progress_text.h"

namespace sender {

std::string durationText(std::chrono::milliseconds duration) {
  // Part seconds are cut off, not rounded, and a negative duration shows as "0:00".
  const long long seconds = std::max<long long>(0, duration.count() / 1000);
  const auto twoDigits = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (seconds >= 3600) {
    // 3661 seconds give 1 hour, 61 % 60 = 1 minute and 1 second: "1:01:01".
    return std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
  }
  return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string progressText(const JobProgress& progress) {
  // progress.file counts from 0, the text from 1.
  std::string text = "line " + std::to_string(progress.answered) + " of " +
                     std::to_string(progress.total) + ", file " +
                     std::to_string(progress.file + 1) + " of " + std::to_string(progress.files) +
                     ", " + durationText(progress.elapsed) + " elapsed";
  if (progress.left) text += ", " + durationText(*progress.left) + " left";
  return text;
}

}  // namespace sender
