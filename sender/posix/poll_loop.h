#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "core/scheduler.h"

namespace sender {

// A Scheduler on the system's steady clock for a program without Qt: waitOnce() sleeps in
// poll() until a descriptor is readable, a timer is due or a signal comes, then fires the timers
// that are due, in order of their due time.
class PollLoop : public core::Scheduler {
 public:
  PollLoop();
  ~PollLoop() override;
  std::unique_ptr<core::Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) override;

  // Waits at most limit; returns, for each descriptor (in order), whether it is readable or hung
  // up.
  std::vector<bool> waitOnce(const std::vector<int>& descriptors, std::chrono::milliseconds limit);

 private:
  class LoopTimer;
  void fireDue();

  std::vector<LoopTimer*> timers_;
};

}  // namespace sender
