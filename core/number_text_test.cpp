#include "core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <vector>

namespace core {
namespace {

TEST(FormatReal, GivesFifteenSignificantDigitsWithoutExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {20, "20"},
      {1.5, "1.5"},
      {0.05, "0.05"},
      {-3.25, "-3.25"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.00001, "0.00001"},
      {1e20, "100000000000000000000"},
      {123456789.123456789, "123456789.123457"},
      {-0.5, "-0.5"},
      {380, "380"},
      {12.3, "12.3"},
      {-22.1, "-22.1"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.6, "1000000000000000"},
      {1e-20, "0.00000000000000000001"},
      // An exact tie at the 16th digit goes to the even neighbour.
      {1234567890123.125, "1234567890123.12"},
      {1234567890123.375, "1234567890123.38"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.text;
}

// The quick way for ordinary coordinates must give the general way's text for every value:
// sums of short decimals as a layout makes them, values near halves of the 15th digit, powers
// of ten and their neighbours, and arbitrary bit patterns.
TEST(FormatReal, AgreesWithTheGeneralWayEverywhere) {
  std::vector<double> values;
  for (int i = -3000; i <= 3000; ++i) {
    for (double offset : {0.0, 0.1, 123.9, 380.0, 0.7, 265.3}) {
      values.push_back(i * 0.1 + offset);
      values.push_back(i * 0.07 + offset * 1.3);
    }
  }
  for (int e = -10; e <= 16; ++e) {
    const double power = std::pow(10.0, e);
    for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)}) {
      values.push_back(v);
      values.push_back(v * 0.999999999999999);
      values.push_back(v * 9.999999999999995);
      values.push_back(v * 1.234567890123455);
    }
  }
  // Exact halves between two 15-digit texts go to the even one.
  for (double v : {12345678901234.25, 12345678901234.75, 1234567890123.125, 1234567890123.375,
                   0.1234567890123125, 999999999999999.5, 99999999999999.95}) {
    values.push_back(v);
  }
  // Thousandths, as the hand rounds coordinates to, and their neighbours.
  for (const double k : {1.0, 5.0, 10.0, 999.0, 1000.0, 1001.0, 9999.0, 10500.0, 99990.0, 100250.0,
                         123456.0, 400000.0, 999999.0, 1000001.0, 999999999999999.0}) {
    const double v = k / 1000;
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, 1e300));
  }
  // Every whole part below 1000 and every fraction in thousandths: their texts are looked up.
  for (int n = 0; n < 1000; ++n) {
    for (const int other : {0, 7, 120, 999}) {
      values.push_back((n * 1000.0 + other) / 1000);
      values.push_back((other * 1000.0 + n) / 1000);
    }
  }
  std::mt19937_64 random(12);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<double>(random() % 2'000'000'000) / 1000);
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(std::ldexp(static_cast<double>(bits >> 11), -40));  // 0 .. 8e3
  }
  for (double v : values) {
    ASSERT_EQ(formatReal(v), formatRealExactly(v)) << std::hexfloat << v;
    ASSERT_EQ(formatReal(-v), formatRealExactly(-v)) << std::hexfloat << v;
  }
}

// The output lines leave room for the longest text there is: no double, down to the denormals
// and up to the largest, gives more.
TEST(FormatReal, NeverWritesMoreThanTheLongestText) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  std::size_t longest = 0;
  for (double v = smallest; std::isfinite(v); v *= 1.7) {
    for (const double sign : {1.0, -1.0}) {
      longest = std::max(longest, formatReal(sign * v).size());
      char room[kLongestRealText];
      char* end = writeReal(room, sign * v);
      ASSERT_EQ(std::string(room, end), formatReal(sign * v)) << v;
    }
  }
  EXPECT_LE(longest, kLongestRealText);
  EXPECT_GT(longest, 300u);  // the sweep reached the long texts
}

TEST(FormatReal, IgnoresTheLocaleDecimalComma) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      chosen = name;
      break;
    }
  }
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
  std::locale::global(std::locale(chosen));
  EXPECT_EQ(formatReal(12.5), "12.5");
  EXPECT_EQ(formatReal(-0.333), "-0.333");
  EXPECT_EQ(parseReal("1.25"), 1.25);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

TEST(ParseReal, ReadsLenientlyStepByStep) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"12.5", 12.5},   {"X12.5", 12.5},
      {"x12", 12},      {"-3.25", -3.25},
      {" -3", 3},       {"1,5", 15},
      {"2e3", 2000},    {"1.2.3", 1.2},
      {"+7", 7},        {"abc", 0},
      {"", 0},          {"X-5", 5},
      {"12.5.7", 12.5}, {"3e", 3},
      {"2.5e-1", 0.25}, {"1e999", std::numeric_limits<double>::infinity()},
      {"0e400", 0},     {std::string(400, '9') + "e-400", std::numeric_limits<double>::infinity()},
      {"-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseReal(c.text), c.value) << c.text;
}

TEST(ParseReal, AddsFractionDigitsInDoubleArithmetic) {
  // 0 + 3 * 0.1 is not the double nearest to 0.3 that strtod would give.
  EXPECT_EQ(parseReal("0.3"), 3 * 0.1);
  double multiplier = 0.1 * 0.1;
  EXPECT_EQ(parseReal("0.07"), 0 + 0 * 0.1 + 7 * multiplier);
}

TEST(ParseInteger, ReadsDigitsUpToTheFirstOther) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},
      {"-3x", -3},
      {"12.7", 12},
      {"+7", 7},
      {"", 0},
      {" 5", 0},
      {"7.9", 7},
      {"-", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},  // wraps at 32 bits
      {"4294967297", 1},
      {"99999999999", 1215752191},
      {"-99999999999", -1215752191},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(RoundHalfEven, SendsExactHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    std::int32_t rounded;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {183.5, 184},
      {0.5, 0},
      {1.5, 2},
      {-1.5, -2},
      {2147483646.5, 2147483646},
      {-0.5, 0},
      {7.9, 8},
      {-7.9, -8},
      {0.49, 0},
      {1e300, std::numeric_limits<std::int32_t>::max()},
      {-1e300, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(FormatInteger, WritesPlainDecimal) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-42), "-42");
  EXPECT_EQ(formatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

}  // namespace
}  // namespace core
