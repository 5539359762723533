#include "hand/hand.h"

#include <cmath>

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
  lineDrawn_ = false;
}

void Hand::startRun(std::uint64_t seed) {
  seed_ = seed;
  line_ = 0;
  lineDrawn_ = false;
}

void Hand::startLine() {
  ++line_;
  lineDrawn_ = false;
}

void Hand::startGlyph(std::uint64_t position, std::shared_ptr<const BlendPoints> partner) {
  RandomStream random(seed_, kGlyphKind, position);
  glyphVariation_ = GlyphVariation(amounts_, random);
  blendWeight_ = random.unit() * bounds::kBlendShare * amounts_.amount(Aspect::Blend);
  partner_ = blendWeight_ > 0 ? std::move(partner) : nullptr;
  step_ = 0;
}

Point Hand::place(Point offset, Point origin, double scale, double width, double height) {
  if (partner_ != nullptr && step_ < partner_->size()) {
    const Point other = (*partner_)[step_];
    if (!std::isnan(other.x)) offset.x += blendWeight_ * (other.x * scale - offset.x);
    if (!std::isnan(other.y)) offset.y += blendWeight_ * (other.y * scale - offset.y);
  }
  // The same scale and canvas at nearly every point: their reciprocals are worked out once.
  if (scale != scale_) {
    scale_ = scale;
    const double size = std::fabs(scale);
    perUnit_ = size > 0 ? 1 / scale : 0;
    perSize_ = size > 0 ? 1 / size : 0;
  }
  if (width != width_) {
    width_ = width;
    perWidth_ = width > 0 ? 1 / width : 0;
  }
  const Point glyph{offset.x * perUnit_, offset.y * perUnit_};
  ++step_;
  if (!lineDrawn_) {
    RandomStream random(seed_, kLineKind, line_);
    lineVariation_ = LineVariation(amounts_, random);
    lineDrawn_ = true;
  }
  const Point plain{origin.x + offset.x, origin.y + offset.y};
  const Point letter = glyphVariation_.displacement(glyph);
  const Point line = lineVariation_.displacement(plain.x * perWidth_, plain.x * perSize_);
  Point varied{thousandths(plain.x + (letter.x + line.x) * scale),
               thousandths(plain.y + (letter.y + line.y) * scale)};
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
