/*
 * Checks the mapping from layout units to pixels, the segments drawn between pen positions and the
 * silence towards a painter without strokes. The height comes from a lambda over a local variable,
 * so a test can change it between two moves.
 */
#include "layout/preview_canvas.h"

#include <gtest/gtest.h>

#include "testing/recording_painter.h"

namespace layout {
namespace {

struct NoFailures : FormulaReporter {
  void formulaFailed(const core::FormulaFailure&) override { ++failures; }
  int failures = 0;
};

TEST(PreviewCanvas, MapsLayoutUnitsToPixels) {
  testing_support::RecordingPainter painter;
  NoFailures reporter;
  double height = 400;
  PreviewCanvas preview(
      painter, [&] { return height; }, reporter);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and row 400 - 399.5 = 0.5 gives 0.
  // Points off the canvas are not clamped, hence (-1, -1).
  const struct {
    double x;
    double y;
    Pixel pixel;
  } cases[] = {
      {0, 0, {0, 400}},    {0, 400, {0, 0}},    {2.5, 399.5, {2, 0}},
      {3.5, 10, {4, 390}}, {-1, 401, {-1, -1}}, {300, 200, {300, 200}},
  };
  for (const auto& c : cases) {
    preview.moveTo(c.x, c.y);
    EXPECT_EQ(preview.penPosition(), c.pixel) << c.x << "," << c.y;
  }
}

TEST(PreviewCanvas, DrawsFromThePenPositionWithTheHeightOfEachMoment) {
  testing_support::RecordingPainter painter;
  NoFailures reporter;
  double height = 400;
  PreviewCanvas preview(
      painter, [&] { return height; }, reporter);
  preview.lineTo(2, 390);  // before any travel: from (0, 0)
  preview.moveTo(5, 0);
  height = 100;
  preview.lineTo(5, 0);
  ASSERT_EQ(painter.segments.size(), 2u);
  EXPECT_EQ(painter.segments[0], (std::pair<Pixel, Pixel>{{0, 0}, {2, 10}}));
  // The pen keeps the pixel mapped at height 400; only the new end uses 100.
  EXPECT_EQ(painter.segments[1], (std::pair<Pixel, Pixel>{{5, 400}, {5, 100}}));
  // One repaint for each segment; the travel asks for none.
  EXPECT_EQ(painter.repaints, 2);
  preview.clear();
  EXPECT_EQ(painter.fills, 1);
  EXPECT_EQ(preview.penPosition(), (Pixel{5, 100}));  // clearing keeps the pen
  EXPECT_EQ(reporter.failures, 0);
}

// The row rule fails where doubling the row overflows; a run without a picture never asks it.
TEST(PreviewCanvas, MapsNoPointForAPainterThatShowsNoStrokes) {
  testing_support::RecordingPainter painter;
  NoFailures reporter;
  PreviewCanvas preview(
      painter, [] { return 1e308; }, reporter);
  preview.lineTo(1, 1e308);
  // Twice 1e308 exceeds the largest double, about 1.8e308.
  EXPECT_EQ(reporter.failures, 1);
  painter.shows = false;
  preview.lineTo(1, 1e308);
  preview.moveTo(1, 1e308);
  preview.lineTo(2, 3);
  EXPECT_EQ(reporter.failures, 1);
  EXPECT_TRUE(painter.segments.empty());
  EXPECT_EQ(painter.repaints, 0);
}

}  // namespace
}  // namespace layout
