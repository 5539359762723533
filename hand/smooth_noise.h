#pragma once

#include <cstdint>
#include <limits>

#include "hand/point.h"
#include "hand/random_stream.h"

namespace hand {

// The whole number at or below position (finite, of magnitude below 1e15), without a call to
// the library: a cast toward zero, a step down for negative fractions.
inline std::int64_t wholeBelow(double position) {
  auto whole = static_cast<std::int64_t>(position);
  if (position < static_cast<double>(whole)) --whole;
  return whole;
}

// smoothstep: 0 at 0, 1 at 1, flat at both ends.
inline double eased(double t) { return t * t * (3 - 2 * t); }

// A smooth random curve: a value in [-1, 1] at every position, random at the whole-numbered
// knots and eased between them (smoothstep), so it has no corners and changes slowly when the
// positions it is read at lie closer together than the knots. Read at any position, in any
// order; the same key gives the same curve.
class SmoothNoise {
 public:
  explicit SmoothNoise(std::uint64_t key = 0) : key_(key) {}

  // The curve at position, measured in knot spacings; 0 for a position that is not finite.
  double at(double position) {
    // Far positions are as random as near ones; the limit keeps the knot number an integer.
    if (!(position < kFarthest && position > -kFarthest)) return 0;
    const std::int64_t left = wholeBelow(position);
    if (left != left_) moveTo(left);
    return leftValue_ + (rightValue_ - leftValue_) * eased(position - static_cast<double>(left));
  }

 private:
  static constexpr double kFarthest = 1e15;
  double knot(std::int64_t index) const;
  void moveTo(std::int64_t left);

  std::uint64_t key_;
  // The two knots around the last position read, kept: neighbouring reads mostly share them.
  std::int64_t left_ = std::numeric_limits<std::int64_t>::min();
  double leftValue_ = 0;
  double rightValue_ = 0;
};

// Two smooth random surfaces, one for X and one for Y: a value in [-1, 1] at every point of the
// plane, random at the points of the whole-numbered grid and eased between them in both
// directions, so that points close together take nearly the same values whichever stroke they
// lie on. Read at any point, in any order; the same key gives the same surfaces.
class SmoothField {
 public:
  explicit SmoothField(std::uint64_t key = 0) : key_(key) {}

  // The surfaces at (u, v), measured in grid spacings; 0 where either is not finite.
  Point at(double u, double v) {
    if (!(u < kFarthest && u > -kFarthest && v < kFarthest && v > -kFarthest)) return {};
    const std::int64_t column = wholeBelow(u);
    const std::int64_t row = wholeBelow(v);
    if (column != column_ || row != row_) moveTo(column, row);
    const double across = eased(u - static_cast<double>(column));
    const double up = eased(v - static_cast<double>(row));
    const auto blend = [&](double lowerLeft, double lowerRight, double upperLeft,
                           double upperRight) {
      const double below = lowerLeft + (lowerRight - lowerLeft) * across;
      const double above = upperLeft + (upperRight - upperLeft) * across;
      return below + (above - below) * up;
    };
    return {blend(lowerLeft_.x, lowerRight_.x, upperLeft_.x, upperRight_.x),
            blend(lowerLeft_.y, lowerRight_.y, upperLeft_.y, upperRight_.y)};
  }

 private:
  static constexpr double kFarthest = 1e15;
  // One number gives a knot of both surfaces: its upper half X's, its lower half Y's.
  Point knot(std::int64_t column, std::int64_t row) const {
    const std::uint64_t bits =
        RandomStream::mix(key_ ^ (static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15u) ^
                          (static_cast<std::uint64_t>(row) * 0xC2B2AE3D27D4EB4Fu));
    return {static_cast<double>(bits >> 32) * 0x1.0p-31 - 1,
            static_cast<double>(bits & 0xFFFFFFFFu) * 0x1.0p-31 - 1};
  }
  // Inline: a letter's points move to another cell every few points.
  void moveTo(std::int64_t column, std::int64_t row) {
    column_ = column;
    row_ = row;
    lowerLeft_ = knot(column, row);
    lowerRight_ = knot(column + 1, row);
    upperLeft_ = knot(column, row + 1);
    upperRight_ = knot(column + 1, row + 1);
  }

  std::uint64_t key_;
  // The four knots around the last point read, kept: the points of a letter mostly share them.
  std::int64_t column_ = std::numeric_limits<std::int64_t>::min();
  std::int64_t row_ = std::numeric_limits<std::int64_t>::min();
  Point lowerLeft_;
  Point lowerRight_;
  Point upperLeft_;
  Point upperRight_;
};

}  // namespace hand
