#include "hand/random_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "hand/smooth_noise.h"

namespace hand {
namespace {

// SplitMix64's published first outputs for the seed 0: the generator is that one, bit for bit.
TEST(RandomStream, IsSplitMix64) {
  RandomStream random(0);
  EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(random.next(), 0x06C45D188009454Fu);
}

TEST(RandomStream, KeyedStreamsAreRepeatableAndDistinct) {
  RandomStream a(7, 1, 100);
  RandomStream again(7, 1, 100);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), again.next());
  // Another seed, kind or index: another stream.
  const std::uint64_t first = RandomStream(7, 1, 100).next();
  EXPECT_NE(RandomStream(8, 1, 100).next(), first);
  EXPECT_NE(RandomStream(7, 2, 100).next(), first);
  EXPECT_NE(RandomStream(7, 1, 101).next(), first);
}

TEST(RandomStream, RangesHoldAndSpreadEvenly) {
  RandomStream random(12345);
  for (int i = 0; i < 10000; ++i) {
    const double unit = random.unit();
    EXPECT_TRUE(unit >= 0 && unit < 1) << unit;
    const double symmetric = random.symmetric();
    EXPECT_TRUE(symmetric >= -1 && symmetric < 1) << symmetric;
  }
  for (const std::uint64_t count :
       {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{7}, (std::uint64_t{1} << 63) + 1}) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.below(count), count) << count;
  }
  // Each of three results about a third of the time.
  std::array<int, 3> counts{};
  constexpr double kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.below(3)];
  for (const int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 60);
  // The halves of [-1, 1) are as likely as each other.
  int negative = 0;
  for (int i = 0; i < kDraws; ++i) negative += random.symmetric() < 0 ? 1 : 0;
  EXPECT_NEAR(negative, kDraws / 2, kDraws / 40);
}

TEST(SmoothNoise, IsBoundedSmoothAndReadableInAnyOrder) {
  SmoothNoise forward(99);
  SmoothNoise backward(99);
  constexpr double kStep = 0.01;
  double previous = forward.at(0);
  double largest = 0;
  for (int i = 1; i <= 1000; ++i) {
    const double value = forward.at(i * kStep);
    EXPECT_LE(std::abs(value), 1.0);
    // The curve's slope is at most 1.5 times the difference of two knots (smoothstep), so at
    // most 3: no jumps.
    EXPECT_LE(std::abs(value - previous), 3 * kStep + 1e-12) << i;
    largest = std::max(largest, std::abs(value));
    previous = value;
  }
  EXPECT_GT(largest, 0.2);  // it does vary
  for (int i = 1000; i >= 0; --i) {
    SmoothNoise fresh(99);
    EXPECT_EQ(backward.at(i * kStep), fresh.at(i * kStep)) << i;
  }
  EXPECT_NE(SmoothNoise(98).at(0.5), SmoothNoise(99).at(0.5));
  EXPECT_EQ(forward.at(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(forward.at(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The surfaces ease between their knots in both directions: bounded, without jumps along either
// axis, the same at a point whichever points were read before it, and X's apart from Y's.
TEST(SmoothField, IsBoundedSmoothAndReadableInAnyOrder) {
  SmoothField field(99);
  constexpr double kStep = 0.01;
  const double most = 3 * kStep + 1e-12;
  double largest = 0;
  for (int row = -150; row <= 150; row += 10) {
    const double v = row * kStep;
    Point previous = field.at(-1.5, v);
    for (int i = -149; i <= 150; ++i) {
      const Point value = field.at(i * kStep, v);
      EXPECT_LE(std::abs(value.x), 1.0);
      EXPECT_LE(std::abs(value.y), 1.0);
      EXPECT_LE(std::abs(value.x - previous.x), most) << i << " " << row;
      EXPECT_LE(std::abs(value.y - previous.y), most) << i << " " << row;
      // Along the other axis as well, read in another order.
      SmoothField fresh(99);
      EXPECT_EQ(fresh.at(i * kStep, v), value);
      const Point above = fresh.at(i * kStep, v + kStep);
      EXPECT_LE(std::abs(above.x - value.x), most);
      EXPECT_LE(std::abs(above.y - value.y), most);
      largest = std::max({largest, std::abs(value.x), std::abs(value.y)});
      previous = value;
    }
  }
  EXPECT_GT(largest, 0.2);  // they do vary
  EXPECT_NE(field.at(0.5, 0.5).x, field.at(0.5, 0.5).y);
  EXPECT_NE(SmoothField(98).at(0.5, 0.5), SmoothField(99).at(0.5, 0.5));
  EXPECT_EQ(field.at(std::numeric_limits<double>::infinity(), 0), (Point{0, 0}));
  EXPECT_EQ(field.at(0, std::numeric_limits<double>::quiet_NaN()), (Point{0, 0}));
}

}  // namespace
}  // namespace hand
