#pragma once

#include "core/scheduler.h"
#include "qtsupport/qt_scheduler.h"

namespace writer {

// The window's scheduler. One-shot timers are Qt timers. Periodic timers keep a fixed grid of
// due times on a thread of their own and wake the thread that created them: a Qt timer waits
// whole milliseconds after every tick, so a 1 ms Qt timer runs about 10% slow, while the pacing
// of a run needs one tick per millisecond. A wake-up that comes late (a busy machine) delivers
// the ticks that fell due since, in order, at most kMaxTicksPerWakeUp of them, so the average
// stays one tick per interval; ticks more than kMaxBacklog behind are dropped, not queued. A
// timer restarted by its own tick handler keeps the grid of that tick.
class PacingScheduler : public core::Scheduler {
 public:
  static constexpr int kMaxTicksPerWakeUp = 8;
  static constexpr std::chrono::milliseconds kMaxBacklog{50};

  std::unique_ptr<core::Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) override;

 private:
  qtsupport::QtScheduler oneShots_;
};

}  // namespace writer
