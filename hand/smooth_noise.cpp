#include "hand/smooth_noise.h"

#include "hand/random_stream.h"

namespace hand {

double SmoothNoise::knot(std::int64_t index) const {
  return symmetricOf(key_ ^ (static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u));
}

void SmoothNoise::moveTo(std::int64_t left) {
  leftValue_ = left == left_ + 1 ? rightValue_ : knot(left);
  rightValue_ = knot(left + 1);
  left_ = left;
}

// One number gives a knot of both surfaces: its upper half X's, its lower half Y's.
Point SmoothField::knot(std::int64_t column, std::int64_t row) const {
  const std::uint64_t bits =
      RandomStream::mix(key_ ^ (static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15u) ^
                        (static_cast<std::uint64_t>(row) * 0xC2B2AE3D27D4EB4Fu));
  return {static_cast<double>(bits >> 32) * 0x1.0p-31 - 1,
          static_cast<double>(bits & 0xFFFFFFFFu) * 0x1.0p-31 - 1};
}

void SmoothField::moveTo(std::int64_t column, std::int64_t row) {
  column_ = column;
  row_ = row;
  lowerLeft_ = knot(column, row);
  lowerRight_ = knot(column + 1, row);
  upperLeft_ = knot(column, row + 1);
  upperRight_ = knot(column + 1, row + 1);
}

}  // namespace hand
