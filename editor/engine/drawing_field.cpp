/*
 * Draws on the editor's surface and keeps the size entry that scales stored glyphs. Stroke
 * capture, redraw and the two whole-glyph drawings place their points through one shared mapping.
 */
#include "editor/engine/drawing_field.h"

#include "core/number_text.h"
#include "editor/engine/glyph_points.h"

namespace editor {

// capture_ and redraw_ receive mapping_, which is declared before them and so already constructed.
// The redraw fetches the size entry through a function, which lets later edits reach it. Both
// lambdas hold this, so the object must stay where it was built.
DrawingField::DrawingField(Surface& surface, CaptureListener& captureListener,
                           DrawingFieldListener& listener)
    : surface_(surface),
      listener_(listener),
      capture_(surface, captureListener, mapping_, grid_),
      redraw_(
          surface, mapping_, [this] { return sizeEntry_; },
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

void DrawingField::drawDrawing(std::string_view drawing) {
  // Holds the previous point: a drawing point makes a stroke from it, any other just moves the
  // pen.
  GlyphPoint pen;
  for (const GlyphPoint& point : readGlyphPoints(drawing)) {
    if (point.draws) {
      surface_.drawStroke(mapping_.pixel(pen.x, pen.y), mapping_.pixel(point.x, point.y),
                          kCaptureInk);
    }
    pen = point;
  }
  surface_.scheduleRepaint();
}

void DrawingField::drawStoredGlyph(std::string_view line) {
  // The size entry counts ten per unit of the mapping, as the redraw reads it.
  const double scale = core::parseReal(sizeEntry_) / FieldMapping::kUnitPixels;
  // An entry equal to kUnitPixels gives scale 1, half of it 0.5; the mapping's zoom comes on top.
  GlyphPoint pen;
  for (const GlyphPoint& point : readGlyphPoints(line)) {
    if (point.draws) {
      surface_.drawStroke(mapping_.pixel(pen.x * scale, pen.y * scale),
                          mapping_.pixel(point.x * scale, point.y * scale), kRedrawInk);
    }
    pen = point;
  }
  surface_.scheduleRepaint();
}

}  // namespace editor
