#pragma once

#include <optional>

#include "core/parsed_glyph.h"

namespace layout {

// A point of a glyph, in glyph units.
struct GlyphPoint {
  double x = 0;
  double y = 0;
};

// How far a glyph's X points reach, in glyph units: all the line layout makes of a glyph across
// the line, known without placing it; and where its pen first goes down and last comes up, where
// joined writing looks for letters that meet.
struct GlyphReach {
  bool hasX = false;  // no X point: the glyph moves nothing across the line
  double lowestX = 0;
  double highestX = 0;
  double lastX = 0;
  std::optional<GlyphPoint> entry;  // where the first stroke begins; none: it draws nothing
  std::optional<GlyphPoint> exit;   // where the last stroke ends
};

GlyphReach reachOf(const core::ParsedGlyph& glyph);

// Where a line of the layout stands between two characters, in the line's own X (before any
// alignment moves the line): the next character's origin, the rightmost X the line has reached
// and the X of the last point placed, which the right-hand edge test reads.
struct LinePosition {
  double origin = 0;
  double right = 0;
  double last = 0;
};

// Passes a glyph of the given reach at the given scale and steps to the next character's origin,
// leaving the position exactly as placing the glyph's points one by one would: each point is its
// X times the scale plus the origin, the rightmost of them may move the line's right, and the
// last is the last point placed.
inline void passGlyph(LinePosition& line, const GlyphReach& reach, double scale) {
  if (reach.hasX) {
    // Both steps keep the order of the points' X, so the farthest point is that of the highest
    // X (the lowest when the scale turns the glyph around).
    const double farthest = (scale < 0 ? reach.lowestX : reach.highestX) * scale + line.origin;
    if (farthest > line.right) line.right = farthest;
    line.last = reach.lastX * scale + line.origin;
  }
  line.origin = line.right;
}

}  // namespace layout
