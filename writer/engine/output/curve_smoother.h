#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "writer/engine/output/plot_step.h"

namespace writer {

// Draws a smooth curve through the points of a pen-down run, as they come: a centripetal
// Catmull-Rom spline (no loops or cusps between points), written as short segments that stray at
// most `tolerance` from it and turn by at most kLargestTurn degrees from one to the next. Every
// point given lies on the curve and is written as given. Where a run turns by more than
// kCornerDegrees at a point, the point is a corner: the curve arrives and leaves along the two
// straight segments. Segment ends between the points are rounded to thousandths.
class CurveSmoother {
 public:
  static constexpr double kCornerDegrees = 100;
  static constexpr double kLargestTurn = 10;

  explicit CurveSmoother(double tolerance) : tolerance_(tolerance) {}

  // A run begins at the point where the pen went down.
  void begin(PlotPoint start);
  bool active() const { return count_ > 0; }
  // The pen draws on to point: the points of the curve now known are appended to out (the curve
  // lags one point behind, which decides how it leaves the point before).
  void add(PlotPoint point, std::vector<PlotPoint>& out);
  // The run ends at its last point: the rest of the curve is appended to out.
  void finish(std::vector<PlotPoint>& out);
  // The run is dropped unwritten (its lines are gone).
  void abandon() { count_ = 0; }

 private:
  // The curve from points_[1] to points_[2], between points_[0] and points_[3] (either may be
  // missing at the run's ends).
  void emitSegment(bool hasBefore, bool hasAfter, std::vector<PlotPoint>& out) const;

  double tolerance_;
  // The last points of the run: points_[count_ - 1] is the newest.
  std::array<PlotPoint, 4> points_{};
  std::size_t count_ = 0;
};

}  // namespace writer
