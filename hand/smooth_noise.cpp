#include "hand/smooth_noise.h"

#include <cmath>

#include "hand/random_stream.h"

namespace hand {

double SmoothNoise::knot(std::int64_t index) const {
  return symmetricOf(key_ ^ (static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u));
}

double SmoothNoise::at(double position) {
  // Far positions are as random as near ones; the limit keeps the knot number an integer.
  constexpr double kFarthest = 1e15;
  if (!(std::fabs(position) < kFarthest)) return 0;
  const double floor = std::floor(position);
  const auto left = static_cast<std::int64_t>(floor);
  if (left != left_) {
    leftValue_ = left == left_ + 1 ? rightValue_ : knot(left);
    rightValue_ = knot(left + 1);
    left_ = left;
  }
  const double t = position - floor;
  const double eased = t * t * (3 - 2 * t);
  return leftValue_ + (rightValue_ - leftValue_) * eased;
}

}  // namespace hand
