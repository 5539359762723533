#include "writer/engine/output/curve_smoother.h"

#include <cmath>

#include "core/number_text.h"

namespace writer {
namespace {

constexpr double kDegrees = 180 / 3.14159265358979323846;

PlotPoint operator-(PlotPoint a, PlotPoint b) { return {a.x - b.x, a.y - b.y}; }
double lengthOf(PlotPoint v) { return std::hypot(v.x, v.y); }

// The angle between two directions, in degrees (0 for a direction of no length).
double turnBetween(PlotPoint a, PlotPoint b) {
  const double lengths = lengthOf(a) * lengthOf(b);
  if (!(lengths > 0)) return 0;
  const double cosine = (a.x * b.x + a.y * b.y) / lengths;
  return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * kDegrees;
}

// How far point lies from the straight segment from a to b.
double distanceFromSegment(PlotPoint point, PlotPoint a, PlotPoint b) {
  const PlotPoint along = b - a;
  const double squared = along.x * along.x + along.y * along.y;
  if (!(squared > 0)) return lengthOf(point - a);
  const double share = std::fmax(
      0.0, std::fmin(1.0, ((point.x - a.x) * along.x + (point.y - a.y) * along.y) / squared));
  return lengthOf(point - PlotPoint{a.x + share * along.x, a.y + share * along.y});
}

PlotPoint mix(PlotPoint a, PlotPoint b, double from, double to, double at) {
  const double share = (at - from) / (to - from);
  return {a.x + share * (b.x - a.x), a.y + share * (b.y - a.y)};
}

double thousandths(double value) { return core::nearestWhole(value * 1000) / 1000 + 0.0; }

// The centripetal Catmull-Rom segment from p1 to p2 (Barry and Goldman's pyramid), at parameter
// t between t1 and t2.
struct Segment {
  PlotPoint p0, p1, p2, p3;
  double t0 = 0, t1 = 0, t2 = 0, t3 = 0;

  Segment(PlotPoint before, PlotPoint from, PlotPoint to, PlotPoint after)
      : p0(before), p1(from), p2(to), p3(after) {
    t1 = t0 + std::sqrt(lengthOf(p1 - p0));
    t2 = t1 + std::sqrt(lengthOf(p2 - p1));
    t3 = t2 + std::sqrt(lengthOf(p3 - p2));
  }

  PlotPoint at(double t) const {
    const PlotPoint a1 = mix(p0, p1, t0, t1, t);
    const PlotPoint a2 = mix(p1, p2, t1, t2, t);
    const PlotPoint a3 = mix(p2, p3, t2, t3, t);
    const PlotPoint b1 = mix(a1, a2, t0, t2, t);
    const PlotPoint b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
  }
};

// Appends the ends of the pieces of the curve from t = from to t = to, each piece short enough.
void subdivide(const Segment& segment, double from, PlotPoint start, double to, PlotPoint end,
               double tolerance, int depth, std::vector<PlotPoint>& out) {
  const double middle = (from + to) / 2;
  const PlotPoint halfway = segment.at(middle);
  const bool flat = distanceFromSegment(halfway, start, end) <= tolerance &&
                    turnBetween(halfway - start, end - halfway) <= CurveSmoother::kLargestTurn / 2;
  if (flat || depth >= 12) {
    out.push_back(end);
    return;
  }
  subdivide(segment, from, start, middle, halfway, tolerance, depth + 1, out);
  out.back() = {thousandths(out.back().x), thousandths(out.back().y)};
  subdivide(segment, middle, halfway, to, end, tolerance, depth + 1, out);
}

}  // namespace

void CurveSmoother::begin(PlotPoint start) {
  points_[0] = start;
  count_ = 1;
}

void CurveSmoother::add(PlotPoint point, std::vector<PlotPoint>& out) {
  if (count_ == 0) {
    begin(point);
    return;
  }
  if (point == points_[count_ - 1]) return;  // no move: nothing to draw
  if (count_ == 4) {
    points_ = {points_[1], points_[2], points_[3], {}};
    count_ = 3;
  }
  points_[count_++] = point;
  // The newest point decides how the curve leaves the point before it: the segment that ends
  // there is known.
  if (count_ == 3) {
    emitSegment(false, true, out);  // from the run's start
  } else if (count_ == 4) {
    emitSegment(true, true, out);
  }
}

void CurveSmoother::finish(std::vector<PlotPoint>& out) {
  if (count_ == 2) {
    out.push_back(points_[1]);
  } else if (count_ >= 3) {
    // The last segment: from the point before the newest to the newest.
    const std::array<PlotPoint, 4> kept = points_;
    points_ = {kept[count_ - 3], kept[count_ - 2], kept[count_ - 1], {}};
    emitSegment(true, false, out);
  }
  count_ = 0;
}

void CurveSmoother::emitSegment(bool hasBefore, bool hasAfter, std::vector<PlotPoint>& out) const {
  // The points: [before,] from, to[, after], packed from the front.
  const std::size_t first = hasBefore ? 1 : 0;
  const PlotPoint from = points_[hasBefore ? 1 : 0];
  const PlotPoint to = points_[first + 1];
  PlotPoint before = hasBefore ? points_[0] : PlotPoint{};
  PlotPoint after = hasAfter ? points_[first + 2] : PlotPoint{};
  // A corner, or a run's end: the curve meets the point along the straight segment.
  if (!hasBefore || turnBetween(from - before, to - from) > kCornerDegrees) {
    before = {2 * from.x - to.x, 2 * from.y - to.y};
  }
  if (!hasAfter || turnBetween(to - from, after - to) > kCornerDegrees) {
    after = {2 * to.x - from.x, 2 * to.y - from.y};
  }
  const Segment segment(before, from, to, after);
  subdivide(segment, segment.t1, from, segment.t2, to, tolerance_, 0, out);
}

}  // namespace writer
