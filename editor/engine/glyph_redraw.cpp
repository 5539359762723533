#include "editor/engine/glyph_redraw.h"

#include <variant>

#include "core/number_text.h"

namespace editor {
namespace {

// Wraps like the line drawing's signed 16-bit coordinates.
Pixel toPixel(const RedrawPen::Point& point) {
  return {static_cast<std::int16_t>(core::roundHalfEven(point.x)),
          static_cast<std::int16_t>(point.y)};
}

}  // namespace

GlyphRedraw::GlyphRedraw(Surface& surface, std::function<std::string()> sizeEntry,
                         std::function<void(const core::FormulaFailure&)> onFormulaFailure)
    : surface_(surface),
      sizeEntry_(std::move(sizeEntry)),
      onFormulaFailure_(std::move(onFormulaFailure)),
      rowFormula_("%1-(2*%1) + 196", 1, core::Formula::ResultKind::Integer),
      readerEvents_(*this),
      reader_(
          core::ReaderVariant::Editor, [this] { return core::parseReal(sizeEntry_()); },
          readerEvents_) {}

void GlyphRedraw::drawStoredCommand(std::string_view command) { reader_.readLine(command); }

void GlyphRedraw::travelTo() { currentPoint(pen_.blueStart); }

void GlyphRedraw::drawTo() {
  if (!currentPoint(pen_.blueEnd)) return;
  surface_.drawStroke(toPixel(pen_.blueStart), toPixel(pen_.blueEnd), kRedrawInk);
  surface_.scheduleRepaint();
  pen_.blueStart = pen_.blueEnd;
}

bool GlyphRedraw::currentPoint(RedrawPen::Point& point) {
  const auto row = rowFormula_.evaluate({core::Value(reader_.currentY())});
  if (const auto* failure = std::get_if<core::FormulaFailure>(&row)) {
    onFormulaFailure_(*failure);
    return false;
  }
  point = {reader_.currentX(), std::get<core::Value>(row).toInteger()};
  return true;
}

}  // namespace editor
