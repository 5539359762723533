/*
 * Maps layout points to pixels and passes the pen's segments to the painter. Both moves share
 * pen_, which changes only when a point could be mapped, so after a failed row rule the next
 * segment starts from the last pixel that was reached.
 */
#include "layout/preview_canvas.h"

#include "core/number_text.h"

namespace layout {

PreviewCanvas::PreviewCanvas(PreviewPainter& painter, std::function<double()> canvasHeight,
                             FormulaReporter& reporter)
    : painter_(painter), canvasHeight_(std::move(canvasHeight)), reporter_(reporter) {}

std::optional<Pixel> PreviewCanvas::pixelOf(double x, double y) {
  // The rule y - 2y + height amounts to height - y: y 10 on a canvas of 400 gives row 390.
  const auto row = evaluateOrReport(rowRule_, {y, canvasHeight_()}, reporter_);
  if (!row) return std::nullopt;
  // Pixels are 16-bit; coordinates beyond that range wrap around.
  return Pixel{static_cast<std::int16_t>(core::roundHalfEven(x)),
               static_cast<std::int16_t>(row->toInteger())};
}

void PreviewCanvas::moveTo(double x, double y) {
  if (!painter_.showsStrokes()) return;
  if (const auto pixel = pixelOf(x, y)) pen_ = *pixel;
}

void PreviewCanvas::lineTo(double x, double y) {
  if (!painter_.showsStrokes()) return;
  const auto pixel = pixelOf(x, y);
  if (!pixel) return;
  painter_.drawSegment(pen_, *pixel);
  painter_.requestRepaint();
  pen_ = *pixel;
}

void PreviewCanvas::clear() {
  painter_.requestRepaint();
  painter_.fillBackground();
}

}  // namespace layout
