#pragma once

#include <optional>

#include "editor/engine/glyph_metrics.h"

namespace editor {

// Guide lines on the drawing surface, in its pixels, where the capture maps glyph units:
// row 200 is Y 0 and ten pixels are one unit.
struct FieldGuides {
  int baselineRow = 200;
  std::optional<int> capHeightRow;
  std::optional<int> xHeightRow;
  std::optional<int> advanceColumn;
  bool operator==(const FieldGuides&) const = default;
};

// The font's heights and a glyph's advance (glyph units) as guide lines.
FieldGuides fieldGuides(const FontMetrics& metrics, std::optional<double> advance);

}  // namespace editor
