/*
 * Derives milliseconds per character from the oldest and newest samples of a sliding window and
 * multiplies it by the characters left.
 */
#include "writer/engine/run/pace_meter.h"

#include <cmath>

namespace writer {

void PaceMeter::sample(std::chrono::milliseconds at, std::size_t charactersDone) {
  if (!samples_.empty() && (charactersDone < samples_.back().done || at < samples_.back().at)) {
    samples_.clear();
  }
  // The first sample goes only while the second is also at least kWindow old: with samples at
  // 1000, 6000, 11000 and 16000, the one at 6000 becomes first.
  samples_.push_back({at, charactersDone});
  while (samples_.size() > 2 && samples_[1].at <= at - kWindow) samples_.pop_front();
}

std::optional<std::chrono::milliseconds> PaceMeter::timeLeft(std::size_t remaining) const {
  if (remaining == 0) return std::chrono::milliseconds(0);
  if (samples_.size() < 2) return std::nullopt;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  const auto span = last.at - first.at;
  if (span < std::chrono::seconds(1) || last.done == first.done) return std::nullopt;
  const double millisecondsPerCharacter =
      static_cast<double>(span.count()) / static_cast<double>(last.done - first.done);
  return std::chrono::milliseconds(
      std::llround(millisecondsPerCharacter * static_cast<double>(remaining)));
}

}  // namespace writer
