/*
 * Runs the timers against the real clock. Periodic handlers run on the thread that created the
 * timer, here the test's own, so plain int counters need no lock; ticks arrive only while that
 * thread processes events.
 */
#include "writer/app/pacing_scheduler.h"

#include <gtest/gtest.h>

#include <QThread>
#include <thread>

#include "testing/qt_wait.h"

namespace writer {
namespace {

using std::chrono::milliseconds;
using testing_support::waitUntil;

TEST(PacingSchedulerTest, PeriodicTicksArriveOnTheCreatingThreadUntilStopped) {
  PacingScheduler scheduler;
  int ticks = 0;
  auto timer = scheduler.createTimer(core::Scheduler::Repeat::Periodic, [&] {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    ++ticks;
  });
  EXPECT_FALSE(timer->isActive());
  timer->start(milliseconds(1));
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(waitUntil([&] { return ticks >= 5; }));
  timer->stop();
  EXPECT_FALSE(timer->isActive());
  const int atStop = ticks;
  // A tick posted before the stop is void; none follow.
  std::this_thread::sleep_for(milliseconds(5));
  // The sleep handled no events, so a wake-up posted before stop() may still be queued; it runs
  // here and finds the timer inactive.
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, atStop);
}

TEST(PacingSchedulerTest, TicksThatFellDueDuringASlowOneFollowInBoundedNumbers) {
  PacingScheduler scheduler;
  int ticks = 0;
  int slowTicks = 0;
  auto timer = scheduler.createTimer(core::Scheduler::Repeat::Periodic, [&] {
    if (++ticks == 1) {
      ++slowTicks;
      // 30 ms is below kMaxBacklog (50 ms) but makes far more ticks due than one wake-up may
      // deliver.
      std::this_thread::sleep_for(milliseconds(30));
    }
  });
  timer->start(milliseconds(1));
  // Asking for one tick is enough: the slow tick and those after it come from a single deliver()
  // call, before the condition can be checked again.
  ASSERT_TRUE(waitUntil([&] { return ticks >= 1; }));
  // Thirty ticks fell due during the first one: the same wake-up delivers as many of them as the
  // bound allows, no more.
  EXPECT_EQ(ticks, PacingScheduler::kMaxTicksPerWakeUp);
  EXPECT_EQ(slowTicks, 1);
  timer->stop();
}

TEST(PacingSchedulerTest, ATickHandlerMayRestartItsTimer) {
  PacingScheduler scheduler;
  int ticks = 0;
  std::unique_ptr<core::Timer> timer;
  timer = scheduler.createTimer(core::Scheduler::Repeat::Periodic, [&] {
    ++ticks;
    // The restart happens while the tick is being delivered, so start() counts from that tick's
    // due time; the third tick leaves the timer stopped.
    timer->stop();
    if (ticks < 3) timer->start(milliseconds(1));
  });
  timer->start(milliseconds(1));
  EXPECT_TRUE(waitUntil([&] { return ticks == 3; }));
  EXPECT_FALSE(timer->isActive());
}

TEST(PacingSchedulerTest, OneShotTimersFireOnce) {
  PacingScheduler scheduler;
  int expiries = 0;
  // Repeat::Once goes to oneShots_, so no GridTimer is involved.
  auto timer = scheduler.createTimer(core::Scheduler::Repeat::Once, [&] { ++expiries; });
  timer->start(milliseconds(2));
  EXPECT_TRUE(waitUntil([&] { return !timer->isActive(); }));
  EXPECT_EQ(expiries, 1);
}

}  // namespace
}  // namespace writer
