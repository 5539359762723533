// Smooth curves: a stroke's plain drawing moves become a smooth curve through their points, the
// preview draws what the file draws, and without the key every byte is as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

constexpr double kPi = 3.14159265358979323846;

// 'o' a loop of 12 points of radius 5 about (6, 5); 'v' two strokes meeting at a corner.
std::string curveFont() {
  std::ostringstream loop;
  loop << "G0 X11 Y5 Z4|G1 Z0|";
  for (int i = 1; i <= 12; ++i) {
    loop << "G1 X" << std::round((6 + 5 * std::cos(i * kPi / 6)) * 100) / 100 << " Y"
         << std::round((5 + 5 * std::sin(i * kPi / 6)) * 100) / 100 << "|";
  }
  loop << "G0 Z4|G0 X12 Y0 Z4|";
  return testing::fontText(
      {{'o', loop.str()}, {'v', "G0 X0 Y10 Z4|G1 Z0|G1 X4 Y0|G1 X8 Y10|G0 Z4|G0 X9 Y0 Z4|"}});
}

struct Point {
  double x;
  double y;
  bool operator==(const Point&) const = default;
};

// The pen-down runs of a file: each from the point where the pen goes down (Z1 lowers it).
std::vector<std::vector<Point>> runsOf(const std::string& file) {
  std::vector<std::vector<Point>> runs;
  std::istringstream in(file);
  Point at{0, 0};
  bool down = false;
  for (std::string line; std::getline(in, line);) {
    const std::size_t x = line.find(" X");
    const std::size_t y = line.find(" Y");
    if (x != std::string::npos) at.x = std::stod(line.substr(x + 2));
    if (y != std::string::npos) at.y = std::stod(line.substr(y + 2));
    if (line.find("Z4") != std::string::npos) down = false;
    if (line.find("Z1") != std::string::npos) {
      down = true;
      runs.emplace_back();
    }
    if (down && (runs.back().empty() || !(runs.back().back() == at))) runs.back().push_back(at);
  }
  return runs;
}

double largestTurn(const std::vector<Point>& run) {
  double largest = 0;
  for (std::size_t i = 2; i < run.size(); ++i) {
    const double in = std::atan2(run[i - 1].y - run[i - 2].y, run[i - 1].x - run[i - 2].x);
    const double onward = std::atan2(run[i].y - run[i - 1].y, run[i].x - run[i - 1].x);
    double turn = std::fabs(onward - in) * 180 / kPi;
    if (turn > 180) turn = 360 - turn;
    largest = std::max(largest, turn);
  }
  return largest;
}

std::string written(const std::string& settings, const std::string& text,
                    std::size_t* drawnSegments = nullptr) {
  testing::WriterHarness harness(settings, curveFont());
  harness.start();
  harness.run(text);
  if (drawnSegments != nullptr) {
    *drawnSegments = static_cast<std::size_t>(
        std::count_if(harness.painter.segments.begin(), harness.painter.segments.end(),
                      [](const auto& segment) { return !(segment.first == segment.second); }));
  }
  return harness.file("1.nc");
}

// Letters 100 units high, so the preview (a pixel a unit) shows every piece of a curve.
const std::string kPlain =
    "[params]\r\nsh=10\r\nms-int=120\r\notstup=35\r\nx=1000\r\ny=400\r\nkod-opus=Z1\r\n"
    "kod-pod=Z4\r\nflag avto sohr=0\r\n";
const std::string kSmooth = kPlain + "gladko=1\r\n";

TEST(SmoothCurves, ALoopBecomesACurveThroughItsPointsAndCornersStay) {
  std::size_t drawn = 0;
  const auto plain = runsOf(written(kPlain, "ov"));
  const auto smooth = runsOf(written(kSmooth, "ov", &drawn));
  ASSERT_EQ(smooth.size(), plain.size());
  // The loop: every point of the plain run on the curve, in order; no turn above about 10°.
  std::size_t next = 0;
  for (const Point& point : smooth[0]) {
    if (next < plain[0].size() && point == plain[0][next]) ++next;
  }
  EXPECT_EQ(next, plain[0].size());
  EXPECT_GT(smooth[0].size(), 3 * plain[0].size());
  EXPECT_GT(largestTurn(plain[0]), 29);
  EXPECT_LE(largestTurn(smooth[0]), 10.5);
  // The 'v': its corner stays a corner, its strokes straight.
  EXPECT_EQ(smooth[1], plain[1]);
  // The preview draws each segment the file draws.
  std::size_t segments = 0;
  for (const auto& run : smooth) segments += run.size() - 1;
  EXPECT_EQ(drawn, segments);
}

TEST(SmoothCurves, MissingOrOffChangesNoByte) {
  const std::string missing = written(kPlain, "ovo v");
  EXPECT_EQ(written(kPlain + "gladko=0\r\n", "ovo v"), missing);
  EXPECT_NE(written(kSmooth, "ovo v"), missing);
}

TEST(SmoothCurves, ATighterToleranceTakesMoreSegments) {
  const auto loose = runsOf(written(kSmooth + "gladko-dopusk=0.5\r\n", "o"));
  const auto fine = runsOf(written(kSmooth + "gladko-dopusk=0.01\r\n", "o"));
  EXPECT_GT(fine[0].size(), loose[0].size());
}

}  // namespace
}  // namespace writer
