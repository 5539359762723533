/*
 * Turns the font's heights, a glyph's advance, the grid and the outline into field pixels through
 * one mapping, so all overlays agree with each other. A missing height, advance or outline leaves
 * its guide empty.
 */
#include "editor/engine/field_guides.h"

#include <cmath>

#include "core/number_text.h"

namespace editor {

FieldGuides fieldGuides(const FontMetrics& metrics, std::optional<double> advance,
                        const FieldMapping& mapping, const FieldGrid& grid,
                        const GlyphOutline* outline, std::optional<PointRef> selected) {
  const auto row = [&mapping](std::optional<double> y) -> std::optional<int> {
    if (!y) return std::nullopt;
    return pixelCoordinate(mapping.row(*y));
  };
  FieldGuides guides;
  guides.baselineRow = pixelCoordinate(mapping.row(0));
  guides.capHeightRow = row(metrics.capHeight);
  guides.xHeightRow = row(metrics.xHeight);
  if (advance) guides.advanceColumn = pixelCoordinate(mapping.column(*advance));
  // A step of 0 gives spacing 0, which also fails the test. At 50 pixels per unit, a 0.1 step
  // gives 5 and stays hidden.
  const double spacing = grid.step * mapping.pixelsPerUnit();
  if (spacing >= FieldGrid::kSmallestShownSpacing) {
    guides.gridSpacing = spacing;
    guides.gridColumn = mapping.originX;
    guides.gridRow = mapping.originY;
  }
  if (outline) {
    for (std::size_t s = 0; s < outline->strokes.size(); ++s) {
      const auto& stroke = outline->strokes[s];
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        const Pixel pixel = mapping.pixel(stroke[i].x, stroke[i].y);
        (i == 0 ? guides.strokeStarts : guides.points).push_back(pixel);
        // The selected point also stays in its own list; a selection matching no point leaves
        // selectedPoint empty.
        if (selected == PointRef{s, i}) guides.selectedPoint = pixel;
      }
    }
  }
  guides.zoomPercent = core::roundHalfEven(mapping.zoom * 100);
  return guides;
}

}  // namespace editor
