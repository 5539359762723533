/*
 * Scans every Y that the glyph commands name, travels included, for the font's full height, so one
 * interval serves any text written in it.
 */
#include "layout/fitting_interval.h"

#include <algorithm>
#include <cmath>

#include "core/parsed_glyph.h"

namespace layout {

double fittingLineInterval(const core::GlyphTable& font, double fontSize,
                           const hand::HandAmounts& amounts) {
  bool found = false;
  double lowest = 0;
  double highest = 0;
  for (std::size_t line = 1; line < font.lineCount(); ++line) {
    const core::ParsedGlyph glyph(font.lines()[line]);
    for (const core::ParsedCommand& command : glyph.commands()) {
      if (!command.hasFields) continue;
      for (const core::ParsedField& field : command.fields) {
        if (!field.y || !std::isfinite(field.yValue)) continue;
        // The first point seeds both bounds; starting from 0 would stretch a font whose points all
        // lie above it.
        lowest = found ? std::min(lowest, field.yValue) : field.yValue;
        highest = found ? std::max(highest, field.yValue) : field.yValue;
        found = true;
      }
    }
  }
  if (!found) return 0;
  const double ink = (highest - lowest + 2 * hand::verticalReach(amounts)) * std::fabs(fontSize);
  // The tiny subtraction absorbs rounding noise: 112.00000000000001 tenths give 11.2, not 11.3.
  return std::ceil(ink * 10 - 1e-9) / 10;
}

}  // namespace layout
