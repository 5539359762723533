/*
 * Keeps time as a number that moves only when the clock is run, and fires timers by jumping to
 * their due times. Timers enter themselves in the clock's list as raw pointers and leave it on
 * destruction, so the clock must outlive them. The running methods pick the earliest active timer,
 * move the time and call its handler, which may itself start, stop or destroy timers; changes_
 * tells runUntilIdle when its choice may be out of date.
 */
#include "core/virtual_clock.h"

#include <algorithm>

namespace core {

class VirtualClock::VirtualTimer : public Timer {
 public:
  VirtualTimer(VirtualClock& clock, Repeat repeat, std::function<void()> onExpiry)
      : clock_(clock), repeat_(repeat), onExpiry_(std::move(onExpiry)) {
    clock_.timers_.push_back(this);
    ++clock_.changes_;
  }
  ~VirtualTimer() override {
    std::erase(clock_.timers_, this);
    ++clock_.changes_;
  }

  void start(std::chrono::milliseconds interval) override {
    interval_ = interval;
    due_ = clock_.now_ + interval;
    // A fresh number on each start puts a restarted timer behind those already waiting for the
    // same time.
    sequence_ = clock_.nextSequence_++;
    active_ = true;
    ++clock_.changes_;
  }
  void stop() override {
    active_ = false;
    ++clock_.changes_;
  }
  bool isActive() const override { return active_; }

  // Moves to the next period (or stops) before the handler runs, so the handler may stop or
  // restart the timer.
  void fire() {
    if (repeat_ == Repeat::Periodic) {
      // At least one millisecond is added, or a periodic timer with interval 0 would hold
      // advanceBy at the same time for ever.
      due_ += std::max(interval_, std::chrono::milliseconds(1));
      sequence_ = clock_.nextSequence_++;
    } else {
      active_ = false;
    }
    onExpiry_();
  }

  bool firesBefore(const VirtualTimer& other) const {
    return due_ != other.due_ ? due_ < other.due_ : sequence_ < other.sequence_;
  }
  std::chrono::milliseconds due() const { return due_; }

 private:
  VirtualClock& clock_;
  Repeat repeat_;
  std::function<void()> onExpiry_;
  std::chrono::milliseconds interval_{0};
  std::chrono::milliseconds due_{0};
  std::uint64_t sequence_ = 0;
  bool active_ = false;
};

VirtualClock::VirtualClock() = default;

VirtualClock::~VirtualClock() = default;

std::unique_ptr<Timer> VirtualClock::createTimer(Repeat repeat, std::function<void()> onExpiry) {
  return std::make_unique<VirtualTimer>(*this, repeat, std::move(onExpiry));
}

VirtualClock::VirtualTimer* VirtualClock::nextDue(const VirtualTimer* besides) const {
  VirtualTimer* next = nullptr;
  for (VirtualTimer* timer : timers_) {
    if (timer != besides && timer->isActive() && (!next || timer->firesBefore(*next))) {
      next = timer;
    }
  }
  return next;
}

bool VirtualClock::runNext() {
  VirtualTimer* next = nextDue();
  if (!next) return false;
  // A due time that has already passed does not turn the clock back.
  now_ = std::max(now_, next->due());
  next->fire();
  return true;
}

void VirtualClock::advanceBy(std::chrono::milliseconds duration) {
  const auto until = now_ + duration;
  // The next timer is looked up again after each firing, so one that a handler starts within the
  // span fires too.
  for (VirtualTimer* next = nextDue(); next && next->due() <= until; next = nextDue()) runNext();
  now_ = until;
}

std::uint64_t VirtualClock::runUntilIdle(std::uint64_t maxFirings) {
  std::uint64_t fired = 0;
  while (fired < maxFirings) {
    VirtualTimer* next = nextDue();
    if (!next) break;
    // A periodic timer fires again and again before any other, as long as no timer is started,
    // stopped, made or destroyed: the timer after it stays the same, so it is found only once.
    const VirtualTimer* after = nextDue(next);
    std::uint64_t changes = 0;
    do {
      now_ = std::max(now_, next->due());
      // A handler that destroys next raises changes_, and the loop condition tests that before it
      // touches next.
      changes = changes_;
      next->fire();
      ++fired;
    } while (fired < maxFirings && changes_ == changes && next->isActive() &&
             (!after || next->firesBefore(*after)));
  }
  return fired;
}

}  // namespace core
