#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "scheduler.h"

namespace core {

// A Scheduler on virtual time: nothing fires until the clock is run, then due timers fire in
// order of their due time (ties in order of starting), so a whole run is instant and repeatable.
class VirtualClock : public Scheduler {
 public:
  VirtualClock();
  ~VirtualClock() override;

  std::unique_ptr<Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) override;

  std::chrono::milliseconds now() const { return now_; }

  // Fires the next due timer, moving the clock to its due time; false when no timer is active.
  bool runNext();
  // Fires every timer due up to now + duration, then sets the clock there.
  void advanceBy(std::chrono::milliseconds duration);
  // Runs until no timer is active or maxFirings timers have fired; returns the number fired.
  std::uint64_t runUntilIdle(std::uint64_t maxFirings = UINT64_MAX);

 private:
  class VirtualTimer;
  friend class VirtualTimer;
  // The active timer that fires first, leaving out besides.
  VirtualTimer* nextDue(const VirtualTimer* besides = nullptr) const;

  std::chrono::milliseconds now_{0};
  std::uint64_t nextSequence_ = 0;
  std::vector<VirtualTimer*> timers_;
  std::uint64_t changes_ = 0;  // timers made, destroyed, started or stopped so far
};

}  // namespace core
