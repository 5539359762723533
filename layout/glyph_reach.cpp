#include "layout/glyph_reach.h"

#include <algorithm>

namespace layout {

GlyphReach reachOf(const core::ParsedGlyph& glyph) {
  GlyphReach reach;
  for (const core::ParsedCommand& command : glyph.commands()) {
    // The layout reads no coordinate from a command without a space.
    if (!command.hasFields) continue;
    for (const core::ParsedField& field : command.fields) {
      if (!field.x) continue;
      reach.lowestX = reach.hasX ? std::min(reach.lowestX, field.xValue) : field.xValue;
      reach.highestX = reach.hasX ? std::max(reach.highestX, field.xValue) : field.xValue;
      reach.lastX = field.xValue;
      reach.hasX = true;
    }
  }
  return reach;
}

}  // namespace layout
