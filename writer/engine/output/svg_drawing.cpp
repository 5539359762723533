/*
 * Turns plot steps into an SVG picture. penDownRuns follows position and pen through the steps and
 * gathers the points of each stretch drawn with the pen down; svgDrawing writes each run as one
 * polyline, with Y flipped because SVG counts it downward.
 */
#include "writer/engine/output/svg_drawing.h"

#include <cmath>

#include "core/number_text.h"

namespace writer {

std::vector<std::vector<PlotPoint>> penDownRuns(const std::vector<PlotStep>& steps) {
  std::vector<std::vector<PlotPoint>> runs;
  PlotPoint at;
  bool penDown = false;
  for (const PlotStep& step : steps) {
    const bool moves = step.x || step.y;
    // A coordinate the step leaves out keeps its last value, 0 at the start; travels with the pen
    // up count too, since the next run begins where they end.
    at = PlotPoint{step.x.value_or(at.x), step.y.value_or(at.y)};
    switch (step.pen) {
      case PlotStep::Pen::Lowered:
        if (penDown && moves) runs.back().push_back(at);
        // The run starts at the point this step reaches, so a move made while lowering a raised
        // pen adds no stroke.
        if (!penDown) runs.push_back({at});
        penDown = true;
        break;
      case PlotStep::Pen::Raised:
        penDown = false;
        break;
      case PlotStep::Pen::Unchanged:
        if (penDown && moves) runs.back().push_back(at);
        break;
    }
  }
  return runs;
}

std::string svgDrawing(const std::vector<std::vector<PlotPoint>>& runs, double width,
                       double height) {
  const std::string w = core::formatReal(width);
  const std::string h = core::formatReal(height);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h +
      "\">\n"
      "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"0.25\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">\n";
  for (const std::vector<PlotPoint>& run : runs) {
    svg += "<polyline points=\"";
    const auto point = [&svg, height](const PlotPoint& p) {
      // Y turned downward is rounded to a nanometre, so the subtraction leaves no noise in the
      // last digits (400 - 395.52 is 4.48000000000002 in doubles); adding 0.0 turns -0 into 0.
      const double y = std::round((height - p.y) * 1e9) / 1e9 + 0.0;
      svg += core::formatReal(p.x + 0.0) + "," + core::formatReal(y);
    };
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (i > 0) svg += ' ';
      point(run[i]);
    }
    // A pen lowered and raised without a move leaves one point; repeating it gives a zero-length
    // segment, which the round caps show as a dot.
    if (run.size() == 1) {
      svg += ' ';
      point(run.front());
    }
    svg += "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace writer
