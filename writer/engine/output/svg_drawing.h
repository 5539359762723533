#pragma once

#include <string>
#include <vector>

#include "writer/engine/output/plot_step.h"

namespace writer {

// The pen-down runs of a G-code program, given as its steps. The pen starts up at (0, 0). A run
// begins where the pen goes down and takes every point the machine then moves to, until the pen
// goes up; a move made while the pen goes down or up draws nothing, since the pen is not yet, or
// no longer, on the paper. A run of one point is a dot.
std::vector<std::vector<PlotPoint>> penDownRuns(const std::vector<PlotStep>& steps);

// An SVG drawing of the runs on a canvas of width × height millimetres (both > 0): the canvas
// is the drawing's size and view box, Y turned downward, one <polyline> per run with a thin round
// stroke (a dot is its point twice, which a round cap draws), numbers as number text (X as the
// G-code has it, Y turned downward to the nanometre).
std::string svgDrawing(const std::vector<std::vector<PlotPoint>>& runs, double width,
                       double height);

}  // namespace writer
