#include "writer/app/pacing_scheduler.h"

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace writer {
namespace {

using Clock = std::chrono::steady_clock;

// A periodic timer whose due times lie on a grid that starts at start(); a thread waits for the
// next grid point and wakes the creating thread unless a wake-up is still pending there, and the
// wake-up delivers the ticks that are due.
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
      active_ = true;
      interval_ = std::max(interval, std::chrono::milliseconds(1));
      // Started by its own tick (the next glyph after a finished one): the grid goes on from
      // that tick, so a late tick does not put the whole rest of the run behind.
      nextDue_ = (delivering_ ? deliveredDue_ : Clock::now()) + interval_;
      ++changes_;
    }
    changed_.notify_all();
  }

  void stop() override {
    {
      std::lock_guard lock(mutex_);
      active_ = false;
      ++changes_;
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
      if (!active_ || pending_) {
        changed_.wait(lock);
        continue;
      }
      const std::uint64_t seen = changes_;
      if (changed_.wait_until(lock, nextDue_, [&] { return quit_ || changes_ != seen; })) continue;
      pending_ = true;
      QMetaObject::invokeMethod(
          receiver_.get(), [this] { deliver(); }, Qt::QueuedConnection);
    }
  }

  // On the creating thread: the ticks that are due, in order, as many as the bound allows. A
  // tick posted before a stop finds nothing due.
  void deliver() {
    for (int delivered = 0; delivered < PacingScheduler::kMaxTicksPerWakeUp; ++delivered) {
      {
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        if (!active_ || nextDue_ > now) break;
        if (now - nextDue_ > PacingScheduler::kMaxBacklog) {
          const auto dropped = (now - nextDue_ - PacingScheduler::kMaxBacklog) / interval_ + 1;
          nextDue_ += interval_ * dropped;
        }
        deliveredDue_ = nextDue_;
        nextDue_ += interval_;
        delivering_ = true;
      }
      onExpiry_();
      std::lock_guard lock(mutex_);
      delivering_ = false;
    }
    {
      std::lock_guard lock(mutex_);
      pending_ = false;
      ++changes_;
    }
    changed_.notify_all();
  }

  // Constant after construction.
  const std::function<void()> onExpiry_;
  std::unique_ptr<QObject> receiver_;  // lives on the creating thread; carries the wake-ups
  // Shared with the thread.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool quit_ = false;
  bool active_ = false;
  bool pending_ = false;     // a wake-up is posted or being handled
  bool delivering_ = false;  // a tick handler runs
  std::uint64_t changes_ = 0;
  std::chrono::milliseconds interval_{1};
  Clock::time_point nextDue_;       // the first tick not delivered yet
  Clock::time_point deliveredDue_;  // the due time of the tick being delivered
  std::thread thread_;              // last: starts once everything above exists
};

}  // namespace

std::unique_ptr<core::Timer> PacingScheduler::createTimer(Repeat repeat,
                                                          std::function<void()> onExpiry) {
  if (repeat == Repeat::Once) return oneShots_.createTimer(repeat, std::move(onExpiry));
  return std::make_unique<GridTimer>(std::move(onExpiry));
}

}  // namespace writer
