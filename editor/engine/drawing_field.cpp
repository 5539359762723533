#include "editor/engine/drawing_field.h"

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
