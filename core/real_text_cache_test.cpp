#include "core/real_text_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/number_text.h"

namespace core {
namespace {

// Whatever the cache holds, it writes what formatReal makes: first sight, repeats, slots
// shared by other values, texts too long to keep, and the values whose bits differ from their
// equals (-0, NaNs).
TEST(RealTextCache, WritesWhatFormatRealMakes) {
  std::vector<double> values = {0.0,
                                -0.0,
                                394.7,
                                6.3,
                                -12.25,
                                1e300,
                                -1e300,
                                1e-300,
                                0.1 + 0.2,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::max()};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> tenths(-4000, 4000);
  for (int i = 0; i < 5000; ++i) values.push_back(tenths(random) * 0.1);
  RealTextCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const double value : values) {
      char room[kLongestRealText];
      char* end = cache.write(room, value);
      EXPECT_EQ(std::string(room, end), formatReal(value)) << value;
    }
  }
}

// Coordinates that never repeat send the cache aside, and repeating ones bring it back: the
// texts stay formatReal's throughout.
TEST(RealTextCache, WritesTheSameAsideAndBack) {
  RealTextCache cache;
  const auto expectWritten = [&](double value) {
    char room[kLongestRealText];
    char* end = cache.write(room, value);
    ASSERT_EQ(std::string(room, end), formatReal(value)) << value;
  };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 100'000; ++i) expectWritten(round * 1000 + i * 0.0137);
    for (int i = 0; i < 100'000; ++i) expectWritten((i % 50) * 0.5);
  }
}

}  // namespace
}  // namespace core
