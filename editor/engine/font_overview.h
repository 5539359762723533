#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "editor/engine/glyph_metrics.h"
#include "editor/engine/glyph_outline.h"

namespace editor {

// One character of the font overview: its line, its caption (Windows-1251 bytes), and its
// strokes in glyph units, drawn from its code.
struct OverviewCell {
  std::int64_t code = 0;
  std::string caption;
  bool empty = true;  // no glyph in the line
  std::vector<std::vector<OutlinePoint>> strokes;
};

// The cells of the overview: every character 0 to 255 (lines past the font's end are empty),
// then every variant the font holds (line 256 k + n with a glyph), captioned "A variant 2".
std::vector<OverviewCell> overviewCells(const core::GlyphTable& font);

// The box in glyph units that every cell shows, so the glyphs keep their sizes to each other: the
// ink of all glyphs with the origin and the baseline, held within a sensible range so that one
// stray point does not shrink the others.
InkBounds overviewBox(const std::vector<OverviewCell>& cells);

}  // namespace editor
