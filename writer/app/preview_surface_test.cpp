/*
 * Checks which pixels a segment sets on the preview's picture, reading them back from the image
 * without showing the widget. The cases pin down the rule that a segment's last pixel keeps its
 * former colour, in several directions, at the picture's edge and over an earlier segment.
 */
#include "writer/app/preview_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace writer {
namespace {

// Goes row by row from the top, left to right, so expected lists must be in that order whichever
// way the segment was drawn.
std::vector<QPoint> penPixels(const QImage& picture) {
  std::vector<QPoint> pixels;
  for (int row = 0; row < picture.height(); ++row)
    for (int column = 0; column < picture.width(); ++column)
      if (picture.pixel(column, row) == PreviewSurface::kPen) pixels.emplace_back(column, row);
  return pixels;
}

TEST(PreviewSurfaceTest, ASegmentLeavesOutItsLastPixelWhicheverWayItRuns) {
  struct Case {
    const char* name;
    layout::Pixel from;
    layout::Pixel to;
    std::vector<QPoint> set;
  };
  // The first two cases are one line run both ways: ending at column 5 sets 2 to 4, ending at
  // column 2 sets 3 to 5.
  const Case cases[] = {
      {"rightwards", {2, 5}, {5, 5}, {{2, 5}, {3, 5}, {4, 5}}},
      {"leftwards", {5, 5}, {2, 5}, {{3, 5}, {4, 5}, {5, 5}}},
      {"upwards", {2, 8}, {2, 5}, {{2, 6}, {2, 7}, {2, 8}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"one pixel", {7, 7}, {7, 7}, {}},
      {"cut off at the edge", {-3, 0}, {2, 0}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    PreviewSurface surface(nullptr);
    surface.drawSegment(c.from, c.to);
    EXPECT_EQ(penPixels(surface.picture()), c.set) << c.name;
  }
}

TEST(PreviewSurfaceTest, AnEndPixelKeepsWhatAnEarlierSegmentDrew) {
  PreviewSurface surface(nullptr);
  surface.drawSegment({2, 2}, {2, 6});
  surface.drawSegment({4, 4}, {2, 4});  // ends on a pixel the first segment set
  // Giving back the former colour means pen here, not background.
  EXPECT_EQ(surface.picture().pixel(2, 4), PreviewSurface::kPen);
  EXPECT_EQ(surface.picture().pixel(2, 6), PreviewSurface::kBackground);
  surface.fillBackground();
  EXPECT_TRUE(penPixels(surface.picture()).empty());
}

}  // namespace
}  // namespace writer
