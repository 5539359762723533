#pragma once

#include "core/scheduler.h"

namespace qtsupport {

// The core's scheduler on Qt timers of the calling thread. Periodic timers are precise timers;
// Qt never queues a second expiry of a busy timer, so late ticks are dropped.
class QtScheduler : public core::Scheduler {
 public:
  std::unique_ptr<core::Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) override;
};

}  // namespace qtsupport
