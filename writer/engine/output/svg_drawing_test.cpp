/*
 * Tests the two stages from G-code steps to a picture separately: a table of step sequences fixes
 * where pen-down runs begin and end, and exact text fixes the SVG made from them. The drawing test
 * is given its runs by hand, so a failure there does not come from penDownRuns.
 */
#include "writer/engine/output/svg_drawing.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

using Pen = PlotStep::Pen;
using Runs = std::vector<std::vector<PlotPoint>>;

PlotStep move(double x, double y, Pen pen = Pen::Unchanged) { return PlotStep{x, y, pen}; }
// Leaves both coordinates empty rather than zero, so the pen changes where the machine stands.
PlotStep pen(Pen change) { return PlotStep{std::nullopt, std::nullopt, change}; }

TEST(SvgDrawingTest, PenDownRunsFollowTheMachine) {
  struct Case {
    const char* name;
    std::vector<PlotStep> steps;
    Runs runs;
  };
  // In the first case the raised travel to (2, 380) draws nothing, yet it supplies the run's first
  // point, because the pen is lowered there.
  const Case cases[] = {
      {"a stroke as the glyph code writes it",
       {move(2, 380, Pen::Raised), pen(Pen::Lowered), move(2, 390), move(5, 390), pen(Pen::Raised)},
       {{{2, 380}, {2, 390}, {5, 390}}}},
      {"travels draw nothing", {move(1, 1), move(2, 2, Pen::Raised), move(3, 3)}, {}},
      {"the pen starts up at the origin", {pen(Pen::Lowered), move(4, 0)}, {{{0, 0}, {4, 0}}}},
      {"a line with one coordinate keeps the other",
       {move(1, 2), pen(Pen::Lowered), PlotStep{7, std::nullopt, Pen::Unchanged},
        PlotStep{std::nullopt, 9, Pen::Unchanged}},
       {{{1, 2}, {7, 2}, {7, 9}}}},
      {"lowering while moving starts the run where the move ends",
       {move(1, 1), move(3, 3, Pen::Lowered), move(4, 3)},
       {{{3, 3}, {4, 3}}}},
      {"raising while moving ends the run before the move",
       {pen(Pen::Lowered), move(1, 0), move(9, 9, Pen::Raised), move(8, 8)},
       {{{0, 0}, {1, 0}}}},
      {"a pen-down word again goes on drawing",
       {pen(Pen::Lowered), move(1, 0, Pen::Lowered)},
       {{{0, 0}, {1, 0}}}},
      {"a dot", {move(5, 5), pen(Pen::Lowered), pen(Pen::Raised)}, {{{5, 5}}}},
      {"two strokes, the last left down",
       {pen(Pen::Lowered), move(1, 0), pen(Pen::Raised), move(2, 0), pen(Pen::Lowered), move(2, 1)},
       {{{0, 0}, {1, 0}}, {{2, 0}, {2, 1}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(penDownRuns(c.steps), c.runs) << c.name;
}

// Y is written as height minus Y: with a height of 400.5, 380 becomes 20.5 and 390 becomes 10.5.
TEST(SvgDrawingTest, TheCanvasIsTheSizeAndYTurnsDownward) {
  const std::string svg = svgDrawing({{{2, 380}, {2.5, 390}}, {{10, 0}}}, 300, 400.5);
  EXPECT_EQ(svg,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"300mm\" "
            "height=\"400.5mm\" viewBox=\"0 0 300 400.5\">\n"
            "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"0.25\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\">\n"
            "<polyline points=\"2,20.5 2.5,10.5\"/>\n"
            "<polyline points=\"10,400.5 10,400.5\"/>\n"
            "</g>\n</svg>\n");
  // Number text: no exponent, no rounding noise from the subtraction.
  const std::string tiny = svgDrawing({{{1e-7, 383.2}, {0, 400}, {107.57, 395.52}}}, 300, 400);
  // In doubles 400 - 383.2 and 400 - 395.52 are not exactly 16.8 and 4.48, so printing every digit
  // would fail here.
  EXPECT_NE(tiny.find("points=\"0.0000001,16.8 0,0 107.57,4.48\""), std::string::npos) << tiny;
}

}  // namespace
}  // namespace writer
