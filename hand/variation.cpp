#include "hand/variation.h"

#include <algorithm>

namespace hand {
namespace {

// Sine and cosine of a small angle by their series: the same bits on every machine, which the
// library's functions do not promise. Exact to far below a rounding step for the angles used.
double smallSine(double a) {
  const double a2 = a * a;
  return a * (1 - a2 / 6 * (1 - a2 / 20));
}
double smallCosine(double a) {
  const double a2 = a * a;
  return 1 - a2 / 2 * (1 - a2 / 12);
}

}  // namespace

GlyphVariation::GlyphVariation(const HandAmounts& amounts, RandomStream& random) {
  const double size = amounts.amount(Aspect::Size);
  const double slant = amounts.amount(Aspect::Slant);
  const double rotation = amounts.amount(Aspect::Rotation);
  const double scale = 1 + random.symmetric() * bounds::kSizeFraction * size;
  const double shear = random.symmetric() * bounds::kSlantShear * slant;
  const double angle = random.symmetric() * bounds::kRotationRadians * rotation;
  const double sine = smallSine(angle);
  const double cosine = smallCosine(angle);
  // Scale times rotation times shear (x + shear * y, y).
  xx_ = scale * cosine;
  xy_ = scale * (cosine * shear - sine);
  yx_ = scale * sine;
  yy_ = scale * (sine * shear + cosine);
  linearBound_ = bounds::kSize * size + bounds::kSlant * slant + bounds::kRotation * rotation;
  spacingBound_ = bounds::kSpacing * amounts.amount(Aspect::Spacing);
  baselineBound_ = bounds::kBaseline * amounts.amount(Aspect::Baseline);
  shift_ = {random.symmetric() * spacingBound_, random.symmetric() * baselineBound_};
  wobble_ = bounds::kWobble * amounts.amount(Aspect::Wobble);
  wobbleField_ = SmoothField(random.next());
}

LineVariation::LineVariation(const HandAmounts& amounts, RandomStream& random) {
  const double line = amounts.amount(Aspect::Line);
  edge_ = random.unit() * bounds::kLineEdge * line;
  riseBound_ = bounds::kLineRise * line;
  rise_ = random.symmetric() * riseBound_;
  drift_ = bounds::kLineDrift * line;
  driftNoise_ = SmoothNoise(random.next());
}

Point LineVariation::displacement(double across, double along) {
  return {edge_, rise_ * std::clamp(across, 0.0, 1.0) +
                     drift_ * driftNoise_.at(along * (1 / bounds::kLineDriftWavelength))};
}

}  // namespace hand
