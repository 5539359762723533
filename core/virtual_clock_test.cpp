/*
 * Checks the firing order, the virtual time and what handlers may do to timers, partly by logging
 * each firing as name@time. Timers are declared after their clock so that they are destroyed
 * before it, since their destructors use it.
 */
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
  // Both timers come due at 3 ms. slow keeps its number from this one start, while tick takes a
  // new, higher one at each firing, so slow goes first.
  slow->start(milliseconds(3));
  tick->start(milliseconds(1));
  clock.advanceBy(milliseconds(4));
  // At a tie the timer armed first fires first.
  EXPECT_EQ(log, "t@1 t@2 s@3 t@3 t@4 ");
  EXPECT_FALSE(slow->isActive());
  EXPECT_TRUE(tick->isActive());
  EXPECT_EQ(clock.now(), milliseconds(4));
}

// A periodic timer fires again and again in a run; every timer started, stopped or destroyed by a
// handler on the way still takes its turn by due time.
TEST(VirtualClock, RunsInDueOrderWhileHandlersChangeTimers) {
  VirtualClock clock;
  std::string log;
  const auto note = [&](const char* name) {
    log += std::string(name) + "@" + std::to_string(clock.now().count()) + " ";
  };
  auto slow = clock.createTimer(Scheduler::Repeat::Once, [&] { note("s"); });
  auto late = clock.createTimer(Scheduler::Repeat::Once, [&] { note("late"); });
  // Declared before the handlers that capture them by reference; both are filled before the clock
  // runs.
  std::unique_ptr<Timer> quick;
  std::unique_ptr<Timer> tick;
  int ticks = 0;
  tick = clock.createTimer(Scheduler::Repeat::Periodic, [&] {
    note("t");
    ++ticks;
    if (ticks == 2) quick->start(milliseconds(0));  // due now, before the tick's next turn
    if (ticks == 4) late.reset();                   // destroyed before it is due
    if (ticks == 6) tick->stop();
  });
  quick = clock.createTimer(Scheduler::Repeat::Once, [&] { note("q"); });
  slow->start(milliseconds(4));
  late->start(milliseconds(5));
  tick->start(milliseconds(1));
  EXPECT_EQ(clock.runUntilIdle(1), 1u);
  EXPECT_EQ(log, "t@1 ");
  // Of the eight firings one is already done: t@2, q@2, t@3, s@4, t@4, t@5 and t@6 remain, and
  // late never fires.
  EXPECT_EQ(clock.runUntilIdle(), 7u);
  EXPECT_EQ(log, "t@1 t@2 q@2 t@3 s@4 t@4 t@5 t@6 ");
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
  // The clock already stands at 3 ms, so the two shots come at 93 and 183.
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
  // The end of the block destroyed the timer while it was active, so the clock's list is empty and
  // runNext finds nothing.
  EXPECT_FALSE(clock.runNext());
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace core
