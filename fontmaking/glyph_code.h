#pragma once

#include <string>
#include <string_view>

#include "fontmaking/stroke_glyph.h"

namespace fontmaking {

// The font-file line of a glyph, every point multiplied by scale: per stroke "G0 X%1 Y%2 Z4" to
// its first point, "G1 Z0", "G1 X%1 Y%2" for each further point and "G0 Z4", then
// "G0 X<advance> Y0 Z4" (the writer starts the next character at the rightmost X reached), each
// command followed by "|". Numbers are number text rounded to two decimals.
std::string glyphCode(const StrokeGlyph& glyph, double scale);

// Reads a glyph line back as the programs do (the walk ends at the first empty command): the
// pen-down runs become strokes, and the advance is the rightmost X reached.
StrokeGlyph readGlyphCode(std::string_view line);

}  // namespace fontmaking
