/*
 * Measures and transforms stroke glyphs without changing the ones passed in. Scaling and moving
 * share one point-by-point copy that keeps the stroke structure, while overlaying joins whole
 * stroke lists.
 */
#include "fontmaking/stroke_glyph.h"

#include <algorithm>

namespace fontmaking {

std::optional<InkBounds> inkBounds(const StrokeGlyph& glyph) {
  std::optional<InkBounds> bounds;
  for (const Stroke& stroke : glyph.strokes) {
    for (const Point& p : stroke) {
      if (!bounds) {
        // The first point seeds the box; starting from zeros would stretch it to the origin.
        bounds = InkBounds{p.x, p.x, p.y, p.y};
        continue;
      }
      bounds->left = std::min(bounds->left, p.x);
      bounds->right = std::max(bounds->right, p.x);
      bounds->bottom = std::min(bounds->bottom, p.y);
      bounds->top = std::max(bounds->top, p.y);
    }
  }
  return bounds;
}

namespace {

template <typename Map>
StrokeGlyph mapPoints(const StrokeGlyph& glyph, Map map) {
  StrokeGlyph result;
  result.advance = glyph.advance;
  for (const Stroke& stroke : glyph.strokes) {
    // The reference stays valid because the inner loop adds points only to this stroke, never to
    // the list of strokes.
    Stroke& out = result.strokes.emplace_back();
    for (const Point& p : stroke) out.push_back(map(p));
  }
  return result;
}

}  // namespace

StrokeGlyph scaled(const StrokeGlyph& glyph, double sx, double sy) {
  StrokeGlyph result = mapPoints(glyph, [&](Point p) { return Point{p.x * sx, p.y * sy}; });
  // Replaces the advance copied unscaled: 21 at sx 13/15 becomes 18.2.
  result.advance = glyph.advance * sx;
  return result;
}

StrokeGlyph moved(const StrokeGlyph& glyph, double dx, double dy) {
  return mapPoints(glyph, [&](Point p) { return Point{p.x + dx, p.y + dy}; });
}

StrokeGlyph overlaid(const StrokeGlyph& base, const StrokeGlyph& marks) {
  StrokeGlyph result = base;
  result.strokes.insert(result.strokes.end(), marks.strokes.begin(), marks.strokes.end());
  return result;
}

}  // namespace fontmaking
