#include "editor/engine/drawing_field.h"

#include "core/number_text.h"
#include "editor/engine/glyph_points.h"

namespace editor {

DrawingField::DrawingField(Surface& surface, CaptureListener& captureListener,
                           DrawingFieldListener& listener)
    : surface_(surface),
      listener_(listener),
      capture_(surface, captureListener),
      redraw_(
          surface, [this] { return sizeEntry_; },
          [this](const core::FormulaFailure& failure) { listener_.formulaFailed(failure); }) {}

void DrawingField::showField(const core::Value& value) {
  const bool hide = value.kind() == core::Value::Kind::Integer && value.toInteger() == 0;
  listener_.fieldVisibilityChanged(!hide);
}

void DrawingField::clearSurface() {
  surface_.fill(kBackground);
  surface_.scheduleRepaint();
}

void DrawingField::setSizeEntry(const core::Value& value) {
  sizeEntry_ = value.toText();
  listener_.sizeEntryChanged(sizeEntry_);
}

}  // namespace editor

namespace editor {
namespace {

// The surface pixel the capture turned into this glyph point (the inverse of glyphX, glyphY).
Pixel capturePixel(const GlyphPoint& point) {
  return {static_cast<std::int16_t>(core::roundHalfEven(point.x * 10)),
          static_cast<std::int16_t>(core::roundHalfEven((20 - point.y) * 10))};
}

}  // namespace

void DrawingField::drawDrawing(std::string_view drawing) {
  GlyphPoint pen;
  for (const GlyphPoint& point : readGlyphPoints(drawing)) {
    if (point.draws) surface_.drawStroke(capturePixel(pen), capturePixel(point), kCaptureInk);
    pen = point;
  }
  surface_.scheduleRepaint();
}

}  // namespace editor
