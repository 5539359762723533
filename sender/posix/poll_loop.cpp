/*
 * Runs timers and waits for descriptors in a single thread. Each LoopTimer enters itself in the
 * loop's timers_ when made and leaves it when destroyed, so the loop must outlive its timers.
 * waitOnce() sleeps until the earliest due time or the limit, then has fireDue() run the callbacks
 * before it reports which descriptors are ready; timers therefore fire only while somebody keeps
 * calling waitOnce().
 */
#include "sender/posix/poll_loop.h"

#include <poll.h>

#include <algorithm>

namespace sender {

using Clock = std::chrono::steady_clock;

class PollLoop::LoopTimer : public core::Timer {
 public:
  LoopTimer(PollLoop& loop, Repeat repeat, std::function<void()> onExpiry)
      : loop_(loop), repeat_(repeat), onExpiry_(std::move(onExpiry)) {
    loop_.timers_.push_back(this);
  }
  ~LoopTimer() override { std::erase(loop_.timers_, this); }

  void start(std::chrono::milliseconds interval) override {
    interval_ = interval;
    due_ = Clock::now() + interval;
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }

  Clock::time_point due() const { return due_; }
  void fire() {
    // The state is settled before the callback runs, so that a start() or stop() made inside the
    // callback is not overwritten afterwards.
    if (repeat_ == Repeat::Once) {
      active_ = false;
    } else {
      // A tick that fell due while the last was handled is dropped, not caught up.
      due_ += interval_;
      // With an interval of 100 ms, a tick due at 1000 and handled at 1003 is next due at 1100, so
      // small delays do not add up; handled at 1250, it is next due at 1350.
      if (due_ <= Clock::now()) due_ = Clock::now() + interval_;
    }
    onExpiry_();
  }

 private:
  PollLoop& loop_;
  const Repeat repeat_;
  const std::function<void()> onExpiry_;
  std::chrono::milliseconds interval_{0};
  Clock::time_point due_;
  bool active_ = false;
};

PollLoop::PollLoop() = default;
PollLoop::~PollLoop() = default;

std::unique_ptr<core::Timer> PollLoop::createTimer(Repeat repeat, std::function<void()> onExpiry) {
  return std::make_unique<LoopTimer>(*this, repeat, std::move(onExpiry));
}

std::vector<bool> PollLoop::waitOnce(const std::vector<int>& descriptors,
                                     std::chrono::milliseconds limit) {
  auto wake = Clock::now() + limit;
  for (const auto* timer : timers_) {
    if (timer->isActive()) wake = std::min(wake, timer->due());
  }
  // The cast cuts off part milliseconds, and the 1 added for poll() makes up for it: with 12.4 ms
  // left it waits 13, rather than waking just before the timer is due and finding nothing to fire.
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
  std::vector<pollfd> polled;
  polled.reserve(descriptors.size());
  for (const int descriptor : descriptors) polled.push_back({descriptor, POLLIN, 0});
  ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long>(0, wait.count() + 1)));
  fireDue();
  std::vector<bool> ready;
  ready.reserve(polled.size());
  // A hang-up or an error counts as ready too, so that the caller reads and finds out about it.
  for (const auto& entry : polled) {
    ready.push_back((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0);
  }
  return ready;
}

void PollLoop::fireDue() {
  // One firing at a time: a timer's work may start, stop or destroy timers.
  while (true) {
    const auto now = Clock::now();
    LoopTimer* next = nullptr;
    // The search starts afresh after each firing, since a callback may have changed timers_ and
    // left an iterator or pointer into it invalid.
    for (auto* timer : timers_) {
      if (timer->isActive() && timer->due() <= now && (!next || timer->due() < next->due())) {
        next = timer;
      }
    }
    if (!next) return;
    next->fire();
  }
}

}  // namespace sender
