/*
 * Supplies the program's timers from QTimer, so callbacks run from the Qt event loop and need one
 * running in the timer's thread.
 */
#include "qtsupport/qt_scheduler.h"

#include <QTimer>

namespace qtsupport {
namespace {

class QtTimer : public core::Timer {
 public:
  QtTimer(core::Scheduler::Repeat repeat, std::function<void()> onExpiry) {
    const bool once = repeat == core::Scheduler::Repeat::Once;
    timer_.setSingleShot(once);
    // A coarse timer may be off by about 5%, which a repeating one would show as uneven ticks;
    // precise timers aim at the millisecond.
    timer_.setTimerType(once ? Qt::CoarseTimer : Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onExpiry));
  }
  void start(std::chrono::milliseconds interval) override { timer_.start(interval); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<core::Timer> QtScheduler::createTimer(Repeat repeat,
                                                      std::function<void()> onExpiry) {
  return std::make_unique<QtTimer>(repeat, std::move(onExpiry));
}

}  // namespace qtsupport
