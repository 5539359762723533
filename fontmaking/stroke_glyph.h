#pragma once

#include <optional>
#include <vector>

namespace fontmaking {

// A point in glyph units: X to the right from the glyph's left edge, Y up from the baseline.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// One pen-down path: the pen lowers at the first point and draws through the others.
using Stroke = std::vector<Point>;

// A glyph as strokes, with the advance width at which the next character starts.
struct StrokeGlyph {
  std::vector<Stroke> strokes;
  double advance = 0;
  bool operator==(const StrokeGlyph&) const = default;
};

// The box around every point of the glyph.
struct InkBounds {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// The box of the glyph's points, or nothing when it has none (a space).
std::optional<InkBounds> inkBounds(const StrokeGlyph& glyph);

// Every point and the advance multiplied: x by sx, y by sy (the advance by sx).
StrokeGlyph scaled(const StrokeGlyph& glyph, double sx, double sy);

// Every point shifted by dx, dy; the advance stays.
StrokeGlyph moved(const StrokeGlyph& glyph, double dx, double dy);

// The strokes of both glyphs, base first, with the advance of base.
StrokeGlyph overlaid(const StrokeGlyph& base, const StrokeGlyph& marks);

}  // namespace fontmaking
