#include "hand/variation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hand {
namespace {

HandAmounts only(Aspect aspect, double value) {
  HandAmounts amounts;
  amounts.own[static_cast<std::size_t>(aspect)] = value;
  return amounts;
}

struct AmountsCase {
  std::string name;
  HandAmounts amounts;
  double boundX;  // the bound stated for these amounts, in glyph units
  double boundY;
  bool movesY = true;  // a slant moves no point up or down
};

std::vector<AmountsCase> amountCases() {
  using namespace bounds;
  return {
      {"strength 1", HandAmounts{.strength = 1}, kSize + kSlant + kRotation + kWobble + kSpacing,
       kSize + kSlant + kRotation + kWobble + kBaseline},
      {"strength 0.5", HandAmounts{.strength = 0.5},
       (kSize + kSlant + kRotation + kWobble + kSpacing) / 2,
       (kSize + kSlant + kRotation + kWobble + kBaseline) / 2},
      {"size", only(Aspect::Size, 1), kSize, kSize},
      {"slant", only(Aspect::Slant, 1), kSlant, kSlant, false},
      {"rotation", only(Aspect::Rotation, 1), kRotation, kRotation},
      {"baseline", only(Aspect::Baseline, 1), 0, kBaseline},
      {"spacing", only(Aspect::Spacing, 1), kSpacing, 0},
      {"wobble", only(Aspect::Wobble, 1), kWobble, kWobble},
      {"line and blend only", only(Aspect::Line, 1), 0, 0},
  };
}

// Every point of letters of any size within the stated bound, for many letters.
TEST(GlyphVariation, EveryDisplacementStaysWithinItsBound) {
  for (const AmountsCase& test : amountCases()) {
    double largestX = 0;
    double largestY = 0;
    for (std::uint64_t letter = 0; letter < 300; ++letter) {
      RandomStream random(5, 1, letter);
      GlyphVariation variation(test.amounts, random);
      EXPECT_LE(variation.boundX(), test.boundX + 1e-12) << test.name;
      EXPECT_LE(variation.boundY(), test.boundY + 1e-12) << test.name;
      RandomStream points(letter);
      for (int i = 0; i < 50; ++i) {
        // Points of letters up to twice as large as the shipped fonts' capitals, and beyond.
        const Point point{points.symmetric() * 40, points.symmetric() * 40};
        const Point moved = variation.displacement(point);
        EXPECT_LE(std::abs(moved.x), test.boundX + 1e-12) << test.name;
        EXPECT_LE(std::abs(moved.y), test.boundY + 1e-12) << test.name;
        largestX = std::max(largestX, std::abs(moved.x));
        largestY = std::max(largestY, std::abs(moved.y));
      }
    }
    // The bounds are reached nearly: the amounts are what they say.
    EXPECT_GE(largestX, test.boundX * 0.6) << test.name;
    if (test.movesY) {
      EXPECT_GE(largestY, test.boundY * 0.6) << test.name;
    }
  }
}

TEST(GlyphVariation, NothingMovesWithoutAmounts) {
  RandomStream random(1);
  GlyphVariation variation(HandAmounts{}, random);
  for (const Point point : {Point{0, 0}, Point{10, 14.7}, Point{-3, -4.9}}) {
    EXPECT_EQ(variation.displacement(point), (Point{0, 0}));
  }
}

// The wobble changes slowly across the letter: neighbouring points move nearly alike, whichever
// stroke they lie on, and the same point always moves the same.
TEST(GlyphVariation, WobbleIsSmoothAcrossTheLetter) {
  RandomStream random(3);
  GlyphVariation variation(only(Aspect::Wobble, 1), random);
  constexpr double kStep = 0.1;
  const auto pathPoint = [](int i) { return Point{i * kStep, i * kStep / 2}; };
  Point previous = variation.displacement(pathPoint(0));
  double largest = 0;
  for (int i = 1; i < 500; ++i) {
    const Point moved = variation.displacement(pathPoint(i));
    // The slope is at most 3 wobble amplitudes per wavelength in each direction.
    const double most = 3 * bounds::kWobble * (kStep + kStep / 2) / bounds::kWobbleWavelength;
    EXPECT_LE(std::abs(moved.x - previous.x), most + 1e-12) << i;
    EXPECT_LE(std::abs(moved.y - previous.y), most + 1e-12) << i;
    largest = std::max({largest, std::abs(moved.x), std::abs(moved.y)});
    previous = moved;
  }
  EXPECT_GT(largest, bounds::kWobble / 4);  // it does waver
  EXPECT_EQ(variation.displacement(pathPoint(7)), variation.displacement(pathPoint(7)));
}

TEST(LineVariation, EdgeSlopeAndDriftStayWithinTheirBounds) {
  using namespace bounds;
  double largestEdge = 0;
  for (std::uint64_t line = 0; line < 300; ++line) {
    RandomStream random(9, 2, line);
    LineVariation variation(HandAmounts{.strength = 1}, random);
    const double edge = variation.displacement(0, 0).x;
    EXPECT_GE(edge, 0);
    EXPECT_LE(edge, kLineEdge);
    largestEdge = std::max(largestEdge, edge);
    for (int i = 0; i <= 20; ++i) {
      const Point moved = variation.displacement(i / 20.0, i * 15.0);
      EXPECT_EQ(moved.x, edge);
      EXPECT_LE(std::abs(moved.y), kLineRise * (i / 20.0) + kLineDrift + 1e-12);
    }
    // Beyond the canvas the slope goes no further.
    EXPECT_LE(std::abs(variation.displacement(5, 0).y), kLineRise + kLineDrift + 1e-12);
  }
  EXPECT_GT(largestEdge, kLineEdge * 0.9);
  RandomStream random(9);
  LineVariation none(HandAmounts{}, random);
  EXPECT_EQ(none.displacement(0.7, 120), (Point{0, 0}));
}

}  // namespace
}  // namespace hand
