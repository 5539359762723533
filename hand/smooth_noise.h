#pragma once

#include <cstdint>
#include <limits>

namespace hand {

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
    // The floor by a cast (toward zero), a step down for negative fractions: no call to the
    // library.
    auto left = static_cast<std::int64_t>(position);
    if (position < static_cast<double>(left)) --left;
    if (left != left_) moveTo(left);
    const double t = position - static_cast<double>(left);
    return leftValue_ + (rightValue_ - leftValue_) * (t * t * (3 - 2 * t));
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

}  // namespace hand
