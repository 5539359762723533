#include "writer/engine/output/curve_smoother.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace writer {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<PlotPoint> smoothed(const std::vector<PlotPoint>& run, double tolerance) {
  CurveSmoother smoother(tolerance);
  std::vector<PlotPoint> out;
  smoother.begin(run.front());
  for (std::size_t i = 1; i < run.size(); ++i) smoother.add(run[i], out);
  smoother.finish(out);
  return out;
}

// The largest turn between two segments that follow each other, in degrees.
double largestTurn(PlotPoint start, const std::vector<PlotPoint>& out) {
  double largest = 0;
  PlotPoint a = start;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    const PlotPoint b = out[i];
    const PlotPoint c = out[i + 1];
    const double in = std::atan2(b.y - a.y, b.x - a.x);
    const double onward = std::atan2(c.y - b.y, c.x - b.x);
    double turn = std::fabs(onward - in) * 180 / kPi;
    if (turn > 180) turn = 360 - turn;
    largest = std::max(largest, turn);
    a = b;
  }
  return largest;
}

// A circle of radius 10 drawn as a polygon of 12 points, as the imported fonts draw loops.
std::vector<PlotPoint> circle() {
  std::vector<PlotPoint> points;
  for (int i = 0; i <= 12; ++i) {
    points.push_back({10 * std::cos(i * kPi / 6), 10 * std::sin(i * kPi / 6)});
  }
  return points;
}

TEST(CurveSmoother, DrawsALoopAsACurveThroughEveryPoint) {
  const std::vector<PlotPoint> run = circle();
  const std::vector<PlotPoint> out = smoothed(run, 0.05);
  // Every point of the run is written as given, in order, and the curve ends at the last.
  std::size_t next = 1;
  for (const PlotPoint& point : out) {
    if (next < run.size() && point == run[next]) ++next;
  }
  EXPECT_EQ(next, run.size());
  EXPECT_EQ(out.back(), run.back());
  // Between them the curve keeps closer to the circle the polygon stands for than the polygon's
  // chords (0.34 from it at their middles; the run's open ends leave along their chords), and
  // turns gently.
  EXPECT_GT(out.size(), 3 * run.size());
  for (const PlotPoint& point : out) EXPECT_NEAR(std::hypot(point.x, point.y), 10, 0.2);
  EXPECT_LE(largestTurn(run.front(), out), CurveSmoother::kLargestTurn + 0.5);
  EXPECT_GT(largestTurn(run.front(), run), 29);  // the polygon turns by 30 degrees at every point
  // A finer tolerance takes more segments.
  EXPECT_GT(smoothed(run, 0.005).size(), out.size());
}

TEST(CurveSmoother, KeepsCornersAndStraightLines) {
  // Turns of 153 and 142 degrees (a zigzag): three straight strokes, each written as its end.
  const std::vector<PlotPoint> corners{{0, 0}, {10, 0}, {2, 4}, {12, 6}};
  EXPECT_EQ(smoothed(corners, 0.05), (std::vector<PlotPoint>{{10, 0}, {2, 4}, {12, 6}}));
  // Points on a line stay a line; a repeated point draws nothing.
  const std::vector<PlotPoint> line{{0, 0}, {1, 1}, {1, 1}, {2, 2}, {5, 5}};
  EXPECT_EQ(smoothed(line, 0.05), (std::vector<PlotPoint>{{1, 1}, {2, 2}, {5, 5}}));
  // One move, and none.
  EXPECT_EQ(smoothed({{0, 0}, {3, 4}}, 0.05), (std::vector<PlotPoint>{{3, 4}}));
  EXPECT_TRUE(smoothed({{0, 0}}, 0.05).empty());
}

TEST(CurveSmoother, WritesThePointsBetweenInThousandths) {
  const std::vector<PlotPoint> run = circle();
  for (const PlotPoint& point : smoothed(run, 0.05)) {
    if (std::find(run.begin(), run.end(), point) != run.end()) continue;
    EXPECT_DOUBLE_EQ(point.x * 1000, std::round(point.x * 1000)) << point.x;
    EXPECT_DOUBLE_EQ(point.y * 1000, std::round(point.y * 1000)) << point.y;
  }
}

}  // namespace
}  // namespace writer
