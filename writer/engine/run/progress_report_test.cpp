#include "writer/engine/run/progress_report.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

using std::chrono::milliseconds;

// The time left is the last part of the line.
std::string timeLeftOf(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

TEST(ProgressReport, ShowsTheTimeLeftWhileRunningAndWhenDone) {
  ProgressReport report;
  const auto at = [&](long long ms, RunState state, std::size_t done) {
    return timeLeftOf(report.line(milliseconds(ms), state, RunProgress{done, 1000, 1}));
  };
  EXPECT_EQ(at(0, RunState::Stopped, 0), "–");
  EXPECT_EQ(at(1000, RunState::Running, 0), "–");       // no pace yet
  EXPECT_EQ(at(3000, RunState::Running, 200), "0:08");  // 100 a second, 800 left
  EXPECT_EQ(report.line(milliseconds(3000), RunState::Running, RunProgress{200, 1000, 1}),
            "Символы Characters 200 / 1000   Холст Canvas 1   Осталось Left 0:08");
  EXPECT_EQ(at(4000, RunState::Stopped, 300), "–");  // paused
  // After the pause the pace is measured again, without the time spent paused.
  EXPECT_EQ(at(60'000, RunState::Running, 300), "–");
  EXPECT_EQ(at(62'000, RunState::Running, 500), "0:05");
  EXPECT_EQ(at(70'000, RunState::Stopped, 1000), "0:00");  // done
  EXPECT_EQ(timeLeftOf(report.line(milliseconds(70'000), RunState::Stopped, RunProgress{})), "–");
}

}  // namespace
}  // namespace writer
