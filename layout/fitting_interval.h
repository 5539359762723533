#pragma once

#include "core/glyph_table.h"
#include "hand/hand_amounts.h"

namespace layout {

// The line interval at which the lines of a text never touch: the font's ink from the lowest
// point of any glyph to the highest (line 0 names the font and draws nothing), plus twice the
// hand's largest vertical reach at the amounts (a letter moved down above one moved up), times
// the font size; rounded up to a tenth. 0 for a font that places no point.
double fittingLineInterval(const core::GlyphTable& font, double fontSize,
                           const hand::HandAmounts& amounts);

}  // namespace layout
