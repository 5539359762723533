#include "writer/app/pacing_scheduler.h"

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace writer {
namespace {

using Clock = std::chrono::steady_clock;

// A periodic timer whose due times lie on a grid that starts at start(); a thread waits for
// each grid point and posts the tick unless one is still pending.
class GridTimer : public core::Timer {
 public:
  explicit GridTimer(std::function<void()> onExpiry)
      : onExpiry_(std::move(onExpiry)),
        receiver_(std::make_unique<QObject>()),
        thread_([this] { run(); }) {}

  ~GridTimer() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void start(std::chrono::milliseconds interval) override {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      active_ = true;
      pending_ = false;
      interval_ = std::max(interval, std::chrono::milliseconds(1));
      nextDue_ = Clock::now() + interval_;
    }
    changed_.notify_all();
  }

  void stop() override {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      active_ = false;
      pending_ = false;
    }
    changed_.notify_all();
  }

  bool isActive() const override {
    std::lock_guard lock(mutex_);
    return active_;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (!active_) {
        changed_.wait(lock);
        continue;
      }
      const std::uint64_t generation = generation_;
      const Clock::time_point due = nextDue_;
      if (changed_.wait_until(lock, due, [&] { return quit_ || generation_ != generation; }))
        continue;
      if (!pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(
            receiver_.get(), [this, generation] { deliver(generation); }, Qt::QueuedConnection);
      }
      // The next grid point after now; the ones already passed are dropped.
      const Clock::duration late = Clock::now() - due;
      nextDue_ = due + interval_ * (late / interval_ + 1);
    }
  }

  // On the creating thread: a tick of a timer that was stopped or restarted since is void.
  void deliver(std::uint64_t generation) {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    onExpiry_();
    std::lock_guard lock(mutex_);
    if (generation == generation_) pending_ = false;
  }

  // Constant after construction.
  const std::function<void()> onExpiry_;
  std::unique_ptr<QObject> receiver_;  // lives on the creating thread; carries the ticks
  // Shared with the thread.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool quit_ = false;
  bool active_ = false;
  bool pending_ = false;  // a tick is posted or being handled
  std::uint64_t generation_ = 0;
  std::chrono::milliseconds interval_{1};
  Clock::time_point nextDue_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace

std::unique_ptr<core::Timer> PacingScheduler::createTimer(Repeat repeat,
                                                          std::function<void()> onExpiry) {
  if (repeat == Repeat::Once) return oneShots_.createTimer(repeat, std::move(onExpiry));
  return std::make_unique<GridTimer>(std::move(onExpiry));
}

}  // namespace writer
