/*
 * Turns the counts of a run into one line for the user, in which progressText leaves the wording
 * of the time left to durationText.
 */
#include "writer/engine/run/run_progress.h"

namespace writer {

std::string durationText(std::chrono::milliseconds duration) {
  // Adding 999 before the whole-number division rounds up: 1001 ms gives 2000 / 1000 = 2, while
  // 1000 ms gives 1999 / 1000 = 1. Zero and negative durations give 0.
  const long long seconds = duration.count() <= 0 ? 0 : (duration.count() + 999) / 1000;
  const auto twoDigits = [](long long value) {
    return std::string(value < 10 ? "0" : "") + std::to_string(value);
  };
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  if (hours > 0) {
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60);
  }
  return std::to_string(minutes) + ":" + twoDigits(seconds % 60);
}

std::string progressText(const RunProgress& progress,
                         std::optional<std::chrono::milliseconds> timeLeft) {
  return "Символы Characters " + std::to_string(progress.charactersDone) + " / " +
         std::to_string(progress.characterCount) + "   Холст Canvas " +
         std::to_string(progress.canvasNumber) + "   Осталось Left " +
         (timeLeft ? durationText(*timeLeft) : std::string("–"));
}

}  // namespace writer
