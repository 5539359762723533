/*
 * Checks the simplifier in two ways: exact output for short codes, and a distance bound for a long
 * scribble whose exact result is not spelled out. The second test measures the distances with its
 * own arithmetic, so it does not lean on the helper it is checking.
 */
#include "editor/engine/stroke_simplifier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/engine/glyph_points.h"

namespace editor {
namespace {

TEST(StrokeSimplifierTest, KeepsOnlyThePointsThatShapeTheStroke) {
  struct Case {
    const char* name;
    const char* code;
    double tolerance;
    const char* result;
  };
  // Coordinates are glyph units but tolerances are field pixels: the wobble of Y0.2 is 2 pixels
  // off the line, so it goes at 3 and stays at 1. The corner at X5 Y0 lies about 35 pixels from
  // the diagonal.
  const Case cases[] = {
      {"straight run", "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0|G1 X2 Y0|G1 X3 Y0|G0 Z4|", 3,
       "G0 X0 Y0 Z4|G1 Z0|G1 X3 Y0|G0 Z4|"},
      {"a corner stays", "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|G1 X5 Y5|G0 Z4|", 3,
       "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|G1 X5 Y5|G0 Z4|"},
      {"a wobble under the tolerance goes", "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0.2|G1 X2 Y0|G0 Z4|", 3,
       "G0 X0 Y0 Z4|G1 Z0|G1 X2 Y0|G0 Z4|"},
      {"the same wobble over a smaller tolerance stays",
       "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0.2|G1 X2 Y0|G0 Z4|", 1,
       "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0.2|G1 X2 Y0|G0 Z4|"},
      {"a stroke that turns back keeps its far end", "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|G1 X2 Y0|G0 Z4|",
       3, "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|G1 X2 Y0|G0 Z4|"},
      {"a click keeps its dot", "G0 X1 Y1 Z4|G1 Z0|G1 X1 Y1|G0 Z4|", 3,
       "G0 X1 Y1 Z4|G1 Z0|G1 X1 Y1|G0 Z4|"},
      {"strokes are simplified apart",
       "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0|G1 X2 Y0|G0 Z4|G0 X0 Y1 Z4|G1 Z0|G1 X1 Y1|G1 X2 Y1|G0 Z4|", 3,
       "G0 X0 Y0 Z4|G1 Z0|G1 X2 Y0|G0 Z4|G0 X0 Y1 Z4|G1 Z0|G1 X2 Y1|G0 Z4|"},
      {"other commands are never dropped", "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0 Z0|G1 X2 Y0|G0 Z4|", 3,
       "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0 Z0|G1 X2 Y0|G0 Z4|"},
      {"not a plain list of commands", "G0 X0 Y0 Z4|G1 X1 Y0|G1 X2 Y0|G1 X3 Y0", 3,
       "G0 X0 Y0 Z4|G1 X1 Y0|G1 X2 Y0|G1 X3 Y0"},
      {"typed text", "x", 3, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(simplifyStrokes(c.code, c.tolerance), c.result);
  }
}

// A scribble of 600 points around a circle of radius 10: far fewer commands, and every dropped
// point stays within the tolerance of what is drawn.
TEST(StrokeSimplifierTest, AScribbleShrinksWithinTheTolerance) {
  // The travel goes to the circle's centre, so the run also holds the line from there to the first
  // point at (30, 10).
  std::string code = "G0 X20 Y10 Z4|G1 Z0|";
  for (int i = 0; i < 600; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 600;
    // Rounding to tenths puts the points on whole field pixels, which makes the circle slightly
    // jagged.
    const double x = std::round((20 + 10 * std::cos(angle)) * 10) / 10;
    const double y = std::round((10 + 10 * std::sin(angle)) * 10) / 10;
    code += "G1 X" + std::to_string(x) + " Y" + std::to_string(y) + "|";
  }
  code += "G0 Z4|";
  const std::string simplified = simplifyStrokes(code, kDefaultSimplifyTolerance);
  // The 600 drawing commands plus travel, lowering and raising.
  EXPECT_EQ(commandCount(code), 603u);
  EXPECT_LT(commandCount(simplified), 80u);
  EXPECT_GT(commandCount(simplified), 10u);

  const auto kept = readGlyphPoints(simplified);
  for (const GlyphPoint& point : readGlyphPoints(code)) {
    double nearest = 1e9;
    // Travel and lowering leave the pen at one point, so the first drawn segment runs from kept[1]
    // to kept[2].
    for (std::size_t i = 2; i < kept.size(); ++i) {
      const GlyphPoint& a = kept[i - 1];
      const GlyphPoint& b = kept[i];
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double length = dx * dx + dy * dy;
      const double t =
          length == 0
              ? 0
              : std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length, 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(point.x - a.x - t * dx, point.y - a.y - t * dy));
    }
    // Distances are in glyph units and need scaling to pixels; the small margin absorbs
    // floating-point rounding.
    EXPECT_LE(nearest * kFieldPixelsPerUnit, kDefaultSimplifyTolerance + 1e-9);
  }
}

}  // namespace
}  // namespace editor
