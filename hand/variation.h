#pragma once

#include <cstdint>

#include "hand/hand_amounts.h"
#include "hand/point.h"
#include "hand/random_stream.h"
#include "hand/smooth_noise.h"

namespace hand {

// How one instance of a letter is drawn differently: a small size change, slant and rotation
// about its origin, a shift of the whole letter, and a slow wobble of its strokes. The wobble is
// a smooth surface over the letter, so points that lie together move together: strokes that meet
// still meet, a closed loop stays closed, and the two lines of a doubled stroke stay side by side.
// Drawn at random from the amounts; every displacement stays within the bounds of hand_amounts.h.
class GlyphVariation {
 public:
  GlyphVariation() = default;
  GlyphVariation(const HandAmounts& amounts, RandomStream& random);

  // How far the point (glyph units from the letter's origin) moves. Inline: every point of a
  // letter comes here.
  Point displacement(Point point) {
    Point moved{held(xx_ * point.x + xy_ * point.y - point.x, linearBound_) + shift_.x,
                held(yx_ * point.x + yy_ * point.y - point.y, linearBound_) + shift_.y};
    if (wobble_ > 0) {
      const Point wavering = wobbleField_.at(point.x * (1 / bounds::kWobbleWavelength),
                                             point.y * (1 / bounds::kWobbleWavelength));
      moved.x += wobble_ * wavering.x;
      moved.y += wobble_ * wavering.y;
    }
    return moved;
  }

  // The most the displacement can be in X and in Y.
  double boundX() const { return linearBound_ + wobble_ + spacingBound_; }
  double boundY() const { return linearBound_ + wobble_ + baselineBound_; }

 private:
  static double held(double value, double bound) {
    return value < -bound ? -bound : value > bound ? bound : value;
  }

  // The linear part: the point times this matrix, less the point, each coordinate held within
  // linearBound_.
  double xx_ = 1, xy_ = 0, yx_ = 0, yy_ = 1;
  double linearBound_ = 0;
  Point shift_;
  double spacingBound_ = 0;
  double baselineBound_ = 0;
  double wobble_ = 0;
  SmoothField wobbleField_;  // X and Y
};

// How one line is drawn differently: its left edge moved in, its base line sloping and drifting.
class LineVariation {
 public:
  LineVariation() = default;
  LineVariation(const HandAmounts& amounts, RandomStream& random);

  // How far a point moves that lies at across (0 at the canvas's left edge, 1 at its right
  // edge) and along (glyph units from the left edge).
  Point displacement(double across, double along);

  double boundX() const { return edge_ < 0 ? -edge_ : edge_; }
  double boundY() const { return riseBound_ + drift_; }

 private:
  double edge_ = 0;
  double rise_ = 0;
  double riseBound_ = 0;
  double drift_ = 0;
  SmoothNoise driftNoise_;
};

}  // namespace hand
