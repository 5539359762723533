/*
 * Feeds the meter hand-made times and counts, so no test waits for real time, and compares its
 * estimates of the time left, including the cases where it must give none.
 */
#include "writer/engine/run/pace_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace writer {
namespace {

using std::chrono::milliseconds;

struct Sample {
  long long at;
  std::size_t done;
};

TEST(PaceMeter, EstimatesFromTheRecentPace) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    std::size_t remaining;
    std::optional<long long> expected;
  };
  // The rounding case has 3000 ms for 7 characters, 428.57 ms each, hence 429. In the stall the
  // count stays at 50, so there is no progress to divide by.
  const Case cases[] = {
      {"no samples", {}, 100, std::nullopt},
      {"one sample", {{0, 0}}, 100, std::nullopt},
      {"less than a second seen", {{0, 0}, {900, 90}}, 100, std::nullopt},
      {"ten characters a second", {{0, 0}, {1000, 10}}, 100, 10'000},
      {"nothing left", {{0, 0}}, 0, 0},
      {"a stall of the whole window", {{0, 50}, {5000, 50}, {11000, 50}}, 10, std::nullopt},
      // Fast at first, then one character a second for the last ten seconds: the old pace is
      // forgotten.
      {"the pace of the last ten seconds",
       {{0, 0}, {1000, 1000}, {6000, 1005}, {11000, 1010}, {16000, 1015}},
       30,
       30'000},
      {"a count that went back starts again", {{0, 0}, {2000, 500}, {2500, 3}}, 10, std::nullopt},
      {"rounded to the millisecond", {{0, 0}, {3000, 7}}, 1, 429},
  };
  for (const Case& c : cases) {
    PaceMeter meter;
    for (const Sample& s : c.samples) meter.sample(milliseconds(s.at), s.done);
    const auto left = meter.timeLeft(c.remaining);
    const std::optional<long long> leftCount =
        left ? std::optional<long long>(left->count()) : std::nullopt;
    EXPECT_EQ(leftCount, c.expected) << c.name;
  }
}

TEST(PaceMeter, RestartForgetsThePaceBeforeAPause) {
  PaceMeter meter;
  meter.sample(milliseconds(0), 0);
  meter.sample(milliseconds(2000), 200);
  ASSERT_TRUE(meter.timeLeft(100).has_value());
  meter.restart();
  EXPECT_FALSE(meter.timeLeft(100).has_value());
  // The count goes on from 200 while the clock has jumped 58 seconds. Only the 20 characters in
  // the 2 seconds after this sample count, 100 ms each; without the restart the sample at 2000
  // would still be first and give 3000 ms each.
  meter.sample(milliseconds(60'000), 200);
  meter.sample(milliseconds(62'000), 220);
  EXPECT_EQ(meter.timeLeft(100), milliseconds(10'000));
}

}  // namespace
}  // namespace writer
