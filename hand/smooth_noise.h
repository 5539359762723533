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
  double at(double position);

 private:
  double knot(std::int64_t index) const;

  std::uint64_t key_;
  // The two knots around the last position read, kept: neighbouring reads mostly share them.
  std::int64_t left_ = std::numeric_limits<std::int64_t>::min();
  double leftValue_ = 0;
  double rightValue_ = 0;
};

}  // namespace hand
