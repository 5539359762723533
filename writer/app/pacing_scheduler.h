#pragma once

#include "core/scheduler.h"
#include "qtsupport/qt_scheduler.h"

namespace writer {

// The window's scheduler. One-shot timers are Qt timers. Periodic timers keep a fixed grid of
// due times on a thread of their own and hand each tick to the thread that created them: a Qt
// timer waits whole milliseconds after every tick, so a 1 ms Qt timer runs about 10% slow,
// while the pacing of a run needs one tick per millisecond. A tick that falls due while the
// previous one is still pending or being handled is dropped, not queued.
class PacingScheduler : public core::Scheduler {
 public:
  std::unique_ptr<core::Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) override;

 private:
  qtsupport::QtScheduler oneShots_;
};

}  // namespace writer
