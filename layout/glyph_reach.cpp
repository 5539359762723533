#include "layout/glyph_reach.h"

#include <algorithm>

namespace layout {

// The pen is followed as the writer's reader follows it, from a glyph that starts with the pen
// up: a command draws from the point before it when it leaves the pen down.
GlyphReach reachOf(const core::ParsedGlyph& glyph) {
  GlyphReach reach;
  GlyphPoint pen;
  bool down = false;
  for (const core::ParsedCommand& command : glyph.commands()) {
    // The layout reads no coordinate from a command without a space.
    if (!command.hasFields) continue;
    const GlyphPoint from = pen;
    for (const core::ParsedField& field : command.fields) {
      if (field.y) pen.y = field.yValue;
      if (!field.x) continue;
      pen.x = field.xValue;
      reach.lowestX = reach.hasX ? std::min(reach.lowestX, field.xValue) : field.xValue;
      reach.highestX = reach.hasX ? std::max(reach.highestX, field.xValue) : field.xValue;
      reach.lastX = field.xValue;
      reach.hasX = true;
    }
    if (command.raisesPen) down = false;
    if (command.lowersPen) down = true;
    if (!down) continue;
    if (!reach.entry) reach.entry = from;
    reach.exit = pen;
  }
  return reach;
}

}  // namespace layout
