/*
 * Keeps the pace meter in step with the run state and turns its estimate into the progress text.
 */
#include "writer/engine/run/progress_report.h"

namespace writer {

std::string ProgressReport::line(std::chrono::milliseconds now, RunState state,
                                 const RunProgress& progress) {
  const bool running = state == RunState::Running;
  if (running && !wasRunning_) pace_.restart();
  wasRunning_ = running;
  const std::size_t remaining = progress.characterCount - progress.charactersDone;
  std::optional<std::chrono::milliseconds> timeLeft;
  // With no text at all nothing remains either; a stopped run then shows no time instead of zero.
  if (remaining == 0 && progress.characterCount > 0) {
    timeLeft = std::chrono::milliseconds(0);
  } else if (running) {
    pace_.sample(now, progress.charactersDone);
    timeLeft = pace_.timeLeft(remaining);
  }
  return progressText(progress, timeLeft);
}

}  // namespace writer
