/*
 * Hashes key and index into knot values, keeping the latest two.
 */
#include "hand/smooth_noise.h"

#include "hand/random_stream.h"

namespace hand {

double SmoothNoise::knot(std::int64_t index) const {
  return symmetricOf(key_ ^ (static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u));
}

void SmoothNoise::moveTo(std::int64_t left) {
  // Must run before rightValue_ is overwritten: moving from knot 4 to 5 reuses it.
  leftValue_ = left == left_ + 1 ? rightValue_ : knot(left);
  rightValue_ = knot(left + 1);
  left_ = left;
}

}  // namespace hand
