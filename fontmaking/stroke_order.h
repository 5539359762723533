#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_table.h"
#include "fontmaking/stroke_glyph.h"

namespace fontmaking {

// A glyph line in the form the importer and the editor write: strokes of "G0 X%1 Y%2 Z4",
// "G1 Z0", "G1 X%1 Y%2"... and "G0 Z4", then at most one travel alone ("G0 X%1 Y%2 Z4"), the
// point where the glyph leaves the pen and the next character begins. A stroke of one point is
// a dot.
struct PenGlyph {
  std::vector<Stroke> strokes;
  std::optional<Point> exit;
};

// The glyph of a line in that form whose numbers are number text, or nothing for any other line
// (an empty line, a name, a damaged or hand-made line), which the optimizer leaves as it is.
std::optional<PenGlyph> parsePenGlyph(std::string_view line);

// The line of a glyph in that form; numbers as number text.
std::string penGlyphCode(const PenGlyph& glyph);

// How far the pen travels raised through a glyph and how often it is lifted. The pen comes in at
// 0, 0 (where the character before left it: its advance on the baseline), goes to each stroke in
// turn and leaves at the exit, or at the end of the last stroke when there is no exit.
struct PenTravel {
  double travel = 0;
  std::size_t lifts = 0;
};
PenTravel penTravel(const PenGlyph& glyph);

// The line drawn with the least pen-up travel found: strokes reordered and reversed, strokes
// that meet end to start joined into one, the exit kept. Without an exit the last stroke stays
// last as it is, since its end is the last point placed. Every pen-down segment (without
// direction), every point reached and so the advance stay as they were; the travel is never
// longer. A line that cannot be improved, or that is not in the form above, comes back as it is,
// so that the optimizer's result is its own result.
std::string optimizedGlyphLine(std::string_view line);

// Pen travel and lifts of every line of a font in the form above, before and after.
struct FontPenTravel {
  PenTravel before;
  PenTravel after;
};

// Every line of the table optimized, lines past 255 (variants) too.
core::GlyphTable optimizedFont(const core::GlyphTable& font, FontPenTravel* travel = nullptr);

}  // namespace fontmaking
