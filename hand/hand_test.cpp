#include "hand/hand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hand {
namespace {

constexpr double kWidth = 300;
constexpr double kHeight = 400;

// The points of a letter 'I' at the given origin, as the hand places them.
std::vector<Point> placeLetter(Hand& hand, std::uint64_t position, Point origin, double scale = 1) {
  hand.startGlyph(position, nullptr);
  std::vector<Point> placed;
  for (const Point glyph : {Point{2, 0}, Point{2, 10}, Point{6, 0}}) {
    placed.push_back(
        hand.place({glyph.x * scale, glyph.y * scale}, origin, scale, kWidth, kHeight));
  }
  return placed;
}

TEST(Hand, TheSameSeedAndPositionGiveTheSamePoints) {
  Hand hand;
  hand.setAmounts(HandAmounts{.strength = 1});
  hand.startRun(42);
  const auto first = placeLetter(hand, 3, {50, 300});
  const auto other = placeLetter(hand, 4, {50, 300});
  hand.startRun(42);
  EXPECT_EQ(placeLetter(hand, 3, {50, 300}), first);
  EXPECT_NE(other, first);
  hand.startRun(43);
  EXPECT_NE(placeLetter(hand, 3, {50, 300}), first);
  // A new line moves the letter differently; a new run starts again at line 0.
  hand.startRun(42);
  hand.startLine();
  EXPECT_NE(placeLetter(hand, 3, {50, 300}), first);
}

// Every point within the bound of the letter plus that of the line, in glyph units times the font
// size, and rounded to thousandths.
TEST(Hand, PointsStayWithinTheBoundsTimesTheFontSize) {
  using namespace bounds;
  const double letterX = kSize + kSlant + kRotation + kWobble + kSpacing;
  const double letterY = kSize + kSlant + kRotation + kWobble + kBaseline;
  for (const double scale : {1.0, 2.5}) {
    Hand hand;
    hand.setAmounts(HandAmounts{.strength = 1});
    hand.startRun(7);
    for (std::uint64_t position = 1; position < 200; ++position) {
      if (position % 20 == 0) hand.startLine();
      const Point origin{static_cast<double>(position % 20) * 12, 200};
      const auto placed = placeLetter(hand, position, origin, scale);
      const Point plain[] = {{2, 0}, {2, 10}, {6, 0}};
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const double dx = placed[i].x - (origin.x + plain[i].x * scale);
        const double dy = placed[i].y - (origin.y + plain[i].y * scale);
        EXPECT_LE(std::abs(dx), (letterX + kLineEdge) * scale + 0.0005) << position;
        EXPECT_LE(std::abs(dy), (letterY + kLineRise + kLineDrift) * scale + 0.0005) << position;
        EXPECT_EQ(placed[i].x, std::nearbyint(placed[i].x * 1000) / 1000);
        EXPECT_EQ(placed[i].y, std::nearbyint(placed[i].y * 1000) / 1000);
      }
    }
  }
}

// A point the writer puts on the canvas stays on it, however the hand moves it: on the bottom
// line, at the left and right edges and at the top.
TEST(Hand, PointsOnTheCanvasStayOnIt) {
  Hand hand;
  HandAmounts strong{.strength = 1};
  hand.setAmounts(strong);
  hand.startRun(11);
  int moved = 0;
  for (std::uint64_t position = 0; position < 500; ++position) {
    hand.startGlyph(position, nullptr);
    for (const Point plain : {Point{0, 0}, Point{0.2, 399.9}, Point{299.9, 0.1}, Point{150, 400}}) {
      const Point placed = hand.place({0, 0}, plain, 1, kWidth, kHeight);
      EXPECT_GE(placed.x, 0);
      EXPECT_LT(placed.x, kWidth);
      EXPECT_GE(placed.y, 0);
      EXPECT_LE(placed.y, kHeight);
      if (!(placed == plain)) ++moved;
    }
  }
  EXPECT_GT(moved, 1000);
  // A point off the canvas is left to the canvas filter.
  hand.startGlyph(1, nullptr);
  EXPECT_LT(hand.place({0, 0}, {10, -50}, 1, kWidth, kHeight).y, 0);
}

// Points of a letter that lie together move together, however far apart they come along its
// path: a closed loop stays closed, and a stroke drawn to a point of an earlier stroke still
// meets it there.
TEST(Hand, PointsThatMeetStayTogether) {
  Hand hand;
  hand.setAmounts(HandAmounts{.strength = 1});
  hand.startRun(11);
  const Point origin{100, 200};
  for (std::uint64_t position = 0; position < 100; ++position) {
    hand.startGlyph(position, nullptr);
    // A loop around an 'o', then a stroke from afar back to its top.
    std::vector<Point> placed;
    for (const Point glyph : {Point{5, 0}, Point{10, 5}, Point{5, 10}, Point{0, 5}, Point{5, 0},
                              Point{20, 20}, Point{5, 10}}) {
      placed.push_back(hand.place(glyph, origin, 1, kWidth, kHeight));
    }
    EXPECT_EQ(placed[4], placed[0]) << position;
    EXPECT_EQ(placed[6], placed[2]) << position;
    EXPECT_NE(placed[0], (Point{105, 200})) << position;  // the points do move
  }
}

TEST(Hand, BlendMovesPartWayToThePartnersPoints) {
  HandAmounts amounts;
  amounts.own[static_cast<std::size_t>(Aspect::Blend)] = 1;
  Hand hand;
  hand.setAmounts(amounts);
  hand.startRun(5);
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  // The partner draws the same 'I' 4 units to the right; its second point sets no Y.
  const auto partner = std::make_shared<BlendPoints>(BlendPoints{{6, 0}, {6, kNone}});
  double largest = 0;
  for (std::uint64_t position = 0; position < 200; ++position) {
    hand.startGlyph(position, partner);
    const Point first = hand.place({2, 0}, {100, 200}, 1, kWidth, kHeight);
    const Point second = hand.place({2, 10}, {100, 200}, 1, kWidth, kHeight);
    // At most half-way; the same share for every point of the letter; a missing coordinate is
    // not blended.
    EXPECT_GE(first.x, 102);
    EXPECT_LE(first.x, 104);
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(first.y, 200);
    EXPECT_EQ(second.y, 210);
    largest = std::max(largest, first.x - 102);
  }
  EXPECT_GT(largest, 1.5);
}

}  // namespace
}  // namespace hand
