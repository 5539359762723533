#include "editor/engine/glyph_redraw.h"

#include <variant>

#include "core/number_text.h"

namespace editor {

GlyphRedraw::GlyphRedraw(Surface& surface, const FieldMapping& mapping,
                         std::function<std::string()> sizeEntry,
                         std::function<void(const core::FormulaFailure&)> onFormulaFailure)
    : surface_(surface),
      mapping_(mapping),
      sizeEntry_(std::move(sizeEntry)),
      onFormulaFailure_(std::move(onFormulaFailure)),
      rowFormula_("%1-(2*%1) + %2", 2, core::Formula::ResultKind::Integer),
      readerEvents_(*this),
      reader_(
          core::ReaderVariant::Editor, [this] { return core::parseReal(sizeEntry_()); },
          readerEvents_) {}

void GlyphRedraw::drawStoredCommand(std::string_view command) { reader_.readLine(command); }

void GlyphRedraw::travelTo() { currentPoint(pen_.blueStart); }

void GlyphRedraw::drawTo() {
  if (!currentPoint(pen_.blueEnd)) return;
  const auto pixel = [this](const RedrawPen::Point& point) {
    return Pixel{pixelCoordinate(mapping_.originX + point.x * mapping_.zoom),
                 pixelCoordinate(point.y)};
  };
  surface_.drawStroke(pixel(pen_.blueStart), pixel(pen_.blueEnd), kRedrawInk);
  surface_.scheduleRepaint();
  pen_.blueStart = pen_.blueEnd;
}

// The size entry counts pixels per unit at zoom 1 (size 10 puts a unit where the capture records
// it), so a scaled coordinate times the zoom is its distance from the origin in pixels.
bool GlyphRedraw::currentPoint(RedrawPen::Point& point) {
  const auto row = rowFormula_.evaluate(
      {core::Value(reader_.currentY() * mapping_.zoom), core::Value(mapping_.originY)});
  if (const auto* failure = std::get_if<core::FormulaFailure>(&row)) {
    onFormulaFailure_(*failure);
    return false;
  }
  point = {reader_.currentX(), std::get<core::Value>(row).toInteger()};
  return true;
}

}  // namespace editor
