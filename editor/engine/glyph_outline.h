#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct OutlinePoint {
  double x = 0;
  double y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

// The strokes of a glyph as point lists, the form in which its points are edited: each stroke is
// drawn from its first point through the others; the trailing travel after the last stroke is
// where the pen goes at the end, the glyph's advance.
struct GlyphOutline {
  std::vector<std::vector<OutlinePoint>> strokes;
  std::optional<OutlinePoint> trailingTravel;
  bool operator==(const GlyphOutline&) const = default;
};

// A point of an outline: its stroke and its place in it.
struct PointRef {
  std::size_t stroke = 0;
  std::size_t index = 0;
  bool operator==(const PointRef&) const = default;
};

// The outline of a glyph line, as the editor's reader moves the pen through it: a stroke begins
// where the pen stands when it is lowered and takes every point it draws to (a point that repeats
// the one before is dropped); travels between strokes are dropped, a travel after the last one is
// kept as the trailing travel.
GlyphOutline readOutline(std::string_view line);

// The glyph code of an outline in the forms the drawing field writes: per stroke "G0 X%1 Y%2 Z4",
// "G1 Z0", "G1 X%1 Y%2" for each further point and "G0 Z4"; then "G0 X%1 Y%2 Z4" for the
// trailing travel.
std::string writeOutline(const GlyphOutline& outline);

// Edits of an outline; each returns false and changes nothing when its point or stroke is not
// there. A stroke that loses its last point goes.
bool movePoint(GlyphOutline& outline, PointRef point, OutlinePoint to);
bool deletePoint(GlyphOutline& outline, PointRef point);
// Inserts before point.index, so the new point takes that place.
bool insertPoint(GlyphOutline& outline, PointRef at, OutlinePoint point);
bool deleteStroke(GlyphOutline& outline, std::size_t stroke);
bool reverseStroke(GlyphOutline& outline, std::size_t stroke);

}  // namespace editor
