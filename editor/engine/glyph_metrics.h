#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/glyph_table.h"

namespace editor {

// The extent of a glyph's ink (the points its drawing moves reach), in glyph units.
struct InkBounds {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// Nothing when the glyph draws nothing.
std::optional<InkBounds> inkBounds(std::string_view line);

// Where the writer starts the next character: the largest X the glyph reaches, travels
// included (the writer moves on to the rightmost point of a line). Nothing without any X.
std::optional<double> glyphAdvance(std::string_view line);

// The heights a font's glyphs stand to, measured from its own letters: the top of the ink of
// the first defined of H, I, E, Н, И (cap height) and of x, z, v, u, н, п (x-height).
struct FontMetrics {
  std::optional<double> capHeight;
  std::optional<double> xHeight;
};
FontMetrics measureFont(const core::GlyphTable& font);

// A drawn glyph as imported glyphs are: when it does not already end with a travel to its
// rightmost point on the baseline, the travel "G0 X<advance> Y0 Z4|" is appended, the advance being
// the right edge of the ink plus its left margin (the space left of the ink repeated on the right).
// A code without ink is returned unchanged.
std::string withTrailingTravel(std::string code);

}  // namespace editor
