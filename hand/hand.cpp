#include "hand/hand.h"

#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace hand {
namespace {

// The kinds of things a run draws numbers for, each its own streams.
enum Kind : std::uint64_t { kGlyphKind = 1, kLineKind = 2 };

// The nearest number of thousandths, halves to the even one.
double thousandths(double value) { return core::nearestWhole(value * 1000) / 1000; }

}  // namespace

void Hand::setAmounts(const HandAmounts& amounts) {
  amounts_ = amounts;
  varies_ = amounts.varies();
  forgetLine();
}

void Hand::startRun(std::uint64_t seed) {
  seed_ = seed;
  line_ = 0;
  forgetLine();
}

void Hand::startLine() {
  ++line_;
  forgetLine();
}

void Hand::startGlyph(std::uint64_t position, std::shared_ptr<const BlendPoints> partner) {
  RandomStream random(seed_, kGlyphKind, position);
  glyphVariation_ = GlyphVariation(amounts_, random);
  blendWeight_ = random.unit() * bounds::kBlendShare * amounts_.amount(Aspect::Blend);
  partner_ = blendWeight_ > 0 ? std::move(partner) : nullptr;
  step_ = 0;
  joinOffset_.reset();
}

void Hand::joinStroke(Point correction, Point offset) {
  joinCorrection_ = correction;
  joinOffset_ = offset;
}

void Hand::rescale(double scale, double width) {
  scale_ = scale;
  const double size = std::fabs(scale);
  perUnit_ = size > 0 ? 1 / scale : 0;
  perSize_ = size > 0 ? 1 / size : 0;
  width_ = width;
  perWidth_ = width > 0 ? 1 / width : 0;
  letterOriginX_ = std::numeric_limits<double>::quiet_NaN();
}

// The line moves the whole letter as it finds the line at the letter's origin: within a letter
// its slope and drift change by far less than the letter's own variation.
void Hand::placeLetter(double originX) {
  if (!lineDrawn_) {
    RandomStream random(seed_, kLineKind, line_);
    lineVariation_ = LineVariation(amounts_, random);
    lineDrawn_ = true;
  }
  letterOriginX_ = originX;
  lineShift_ = lineVariation_.displacement(originX * perWidth_, originX * perSize_);
}

Point Hand::place(Point offset, Point origin, double scale, double width, double height) {
  if (partner_ != nullptr && step_ < partner_->size()) {
    const Point other = (*partner_)[step_];
    if (!std::isnan(other.x)) offset.x += blendWeight_ * (other.x * scale - offset.x);
    if (!std::isnan(other.y)) offset.y += blendWeight_ * (other.y * scale - offset.y);
  }
  ++step_;
  // The same scale and canvas at nearly every point: their reciprocals are worked out once.
  if (scale != scale_ || width != width_) rescale(scale, width);
  if (origin.x != letterOriginX_) placeLetter(origin.x);
  const Point letter = glyphVariation_.displacement({offset.x * perUnit_, offset.y * perUnit_});
  const Point plain{origin.x + offset.x, origin.y + offset.y};
  Point moved{plain.x + (letter.x + lineShift_.x) * scale,
              plain.y + (letter.y + lineShift_.y) * scale};
  if (joinOffset_) {
    // Smooth to the second derivative at the reach, so the letter bends without a kink.
    const double distance = std::hypot(offset.x - joinOffset_->x, offset.y - joinOffset_->y);
    const double share = 1 - distance * perSize_ / bounds::kJoinReach;
    if (share > 0) {
      const double weight = share * share * share;
      moved.x += weight * joinCorrection_.x;
      moved.y += weight * joinCorrection_.y;
    }
  }
  Point varied{thousandths(moved.x), thousandths(moved.y)};
  // What the plain writer would draw is drawn: the canvas filter must not drop a point that the
  // hand moved off the canvas.
  const bool onCanvas = plain.x >= 0 && plain.x < width && plain.y >= 0 && plain.y <= height;
  if (onCanvas) {
    if (varied.x < 0) varied.x = 0;
    if (!(varied.x < width)) varied.x = plain.x;
    if (varied.y < 0) varied.y = 0;
    if (varied.y > height) varied.y = height;
  }
  return varied;
}

}  // namespace hand
