#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

namespace writer {

// The pace of a run over its last few seconds, and the time the rest takes at that pace. The
// caller brings the time (the engine reads no clock): any steady clock, in milliseconds.
class PaceMeter {
 public:
  // Forgets what it saw: a run starts or goes on after a pause.
  void restart() { samples_.clear(); }
  // The run had done charactersDone characters at time `at`. A count that went back (Erase,
  // a new text) starts the measurement again.
  void sample(std::chrono::milliseconds at, std::size_t charactersDone);
  // The time `remaining` characters take at the recent pace: nothing until the meter has seen
  // a second of progress, or when nothing was done in the last seconds (a question waits).
  std::optional<std::chrono::milliseconds> timeLeft(std::size_t remaining) const;

  // How far back the pace is measured.
  static constexpr std::chrono::milliseconds kWindow{10'000};

 private:
  struct Sample {
    std::chrono::milliseconds at;
    std::size_t done;
  };
  // Oldest first; the first one lies at or before kWindow back from the last.
  std::deque<Sample> samples_;
};

}  // namespace writer
