#pragma once

#include <optional>

namespace writer {

// A point of the canvas: X to the right, Y up.
struct PlotPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlotPoint&) const = default;
};

// One G-code line as the machine takes it: the coordinates the line sets (canvas units, Y up)
// and what it does with the pen. Made together with the line's text, from the same fields, so
// that what is drawn from the steps is what the G-code draws.
struct PlotStep {
  enum class Pen { Unchanged, Lowered, Raised };

  std::optional<double> x;
  std::optional<double> y;
  Pen pen = Pen::Unchanged;

  bool operator==(const PlotStep&) const = default;
};

}  // namespace writer
