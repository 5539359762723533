#include "core/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

using std::chrono::milliseconds;

TEST(VirtualClock, FiresTimersInDueOrder) {
  VirtualClock clock;
  std::string log;
  auto slow = clock.createTimer(Scheduler::Repeat::Once,
                                [&] { log += "s@" + std::to_string(clock.now().count()) + " "; });
  auto tick = clock.createTimer(Scheduler::Repeat::Periodic,
                                [&] { log += "t@" + std::to_string(clock.now().count()) + " "; });
  slow->start(milliseconds(3));
  tick->start(milliseconds(1));
  clock.advanceBy(milliseconds(4));
  // At a tie the timer armed first fires first.
  EXPECT_EQ(log, "t@1 t@2 s@3 t@3 t@4 ");
  EXPECT_FALSE(slow->isActive());
  EXPECT_TRUE(tick->isActive());
  EXPECT_EQ(clock.now(), milliseconds(4));
}

TEST(VirtualClock, LetsAHandlerStopOrRestartItsTimer) {
  VirtualClock clock;
  int ticks = 0;
  std::unique_ptr<Timer> timer;
  timer = clock.createTimer(Scheduler::Repeat::Periodic, [&] {
    if (++ticks == 3) timer->stop();
  });
  timer->start(milliseconds(1));
  EXPECT_EQ(clock.runUntilIdle(), 3u);
  EXPECT_EQ(clock.now(), milliseconds(3));

  int shots = 0;
  std::unique_ptr<Timer> again;
  again = clock.createTimer(Scheduler::Repeat::Once, [&] {
    if (++shots < 2) again->start(milliseconds(90));
  });
  again->start(milliseconds(90));
  clock.runUntilIdle();
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(clock.now(), milliseconds(183));
}

TEST(VirtualClock, ForgetsDestroyedTimers) {
  VirtualClock clock;
  bool fired = false;
  {
    auto timer = clock.createTimer(Scheduler::Repeat::Once, [&] { fired = true; });
    timer->start(milliseconds(1));
  }
  EXPECT_FALSE(clock.runNext());
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace core
