#pragma once

#include <optional>
#include <vector>

#include "editor/engine/field_grid.h"
#include "editor/engine/field_mapping.h"
#include "editor/engine/glyph_metrics.h"
#include "editor/engine/glyph_outline.h"
#include "editor/engine/surface.h"

namespace editor {

// What the field shows over its picture, in its pixels, where the mapping puts glyph units: the
// guide lines, the grid, the points of the glyph being edited and the advance handle.
struct FieldGuides {
  int baselineRow = 200;
  std::optional<int> capHeightRow;
  std::optional<int> xHeightRow;
  std::optional<int> advanceColumn;
  // Grid lines every gridSpacing pixels through (gridColumn, gridRow); none when 0 (the grid
  // would be too dense to see).
  double gridSpacing = 0;
  double gridColumn = 0;
  double gridRow = 0;
  // The glyph's points while they are edited; stroke starts are marked apart, so the direction
  // of each stroke shows.
  std::vector<Pixel> points;
  std::vector<Pixel> strokeStarts;
  std::optional<Pixel> selectedPoint;
  int zoomPercent = 100;
  bool operator==(const FieldGuides&) const = default;
};

// The font's heights, a glyph's advance (glyph units), the grid and the edited outline (when
// given) as the field shows them.
FieldGuides fieldGuides(const FontMetrics& metrics, std::optional<double> advance,
                        const FieldMapping& mapping, const FieldGrid& grid,
                        const GlyphOutline* outline, std::optional<PointRef> selected);

}  // namespace editor
