#include "editor/engine/stroke_capture.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "editor/engine/test_fakes.h"

namespace editor {
namespace {

using testing::RecordingCommands;
using testing::RecordingSurface;
using testing::Stroke;
using Commands = std::vector<std::string>;

TEST(GlyphUnitsTest, AtHomePixelsBecomeTenthsWithYUpwardFromRow200) {
  struct Case {
    int x, y;
    const char* glyphX;
    const char* glyphY;
  };
  const Case cases[] = {
      {0, 0, "0", "20"},            // top-left corner
      {409, 421, "40.9", "-22.1"},  // bottom-right corner
      {100, 200, "10", "0"},        // the glyph origin
      {123, 57, "12.3", "14.3"},   {1, 1, "0.1", "19.9"}, {7, 203, "0.7", "-0.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
    const FieldMapping home;
    EXPECT_EQ(core::formatReal(home.glyphX(c.x)), c.glyphX);
    EXPECT_EQ(core::formatReal(home.glyphY(c.y)), c.glyphY);
  }
}

class StrokeCaptureTest : public ::testing::Test {
 protected:
  // Moves without a button first, as the cursor reaches the point before a press.
  void hover(int x, int y) { capture.move(x, y, 0); }

  RecordingSurface surface;
  RecordingCommands listener;
  FieldMapping mapping;
  FieldGrid grid;
  StrokeCapture capture{surface, listener, mapping, grid};
};

TEST_F(StrokeCaptureTest, LeftDragGivesTravelLowerDrawsAndRaise) {
  hover(123, 57);
  capture.press(MouseButton::Left, 123, 57, kLeftButton);
  capture.move(130, 57, kLeftButton);
  capture.release(130, 57, 0);

  EXPECT_EQ(listener.commands,
            (Commands{"G0 X12.3 Y14.3 Z4", "G1 Z0", "G1 X12.3 Y14.3", "G1 X13 Y14.3", "G0 Z4"}));
  const Rgb red = kCaptureInk;
  EXPECT_EQ(surface.strokes, (std::vector<Stroke>{{{123, 57}, {123, 57}, red},     // press step
                                                  {{123, 57}, {124, 58}, red},     // its dot
                                                  {{123, 57}, {130, 57}, red}}));  // the drag
  EXPECT_EQ(surface.repaints, 2);  // one per drawing step; the dot asks for none
}

TEST_F(StrokeCaptureTest, ClickWithoutMovingLeavesADot) {
  hover(50, 60);
  capture.press(MouseButton::Left, 50, 60, kLeftButton);
  capture.release(50, 60, 0);

  EXPECT_EQ(listener.commands, (Commands{"G0 X5 Y14 Z4", "G1 Z0", "G1 X5 Y14", "G0 Z4"}));
  ASSERT_FALSE(surface.strokes.empty());
  EXPECT_EQ(surface.strokes.back(), (Stroke{{50, 60}, {51, 61}, kCaptureInk}));
}

TEST_F(StrokeCaptureTest, RightOrMiddleClickAfterHoverOnlyTravelsAndPutsDotAtLastEnd) {
  for (MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
    RecordingSurface freshSurface;
    RecordingCommands freshListener;
    StrokeCapture fresh(freshSurface, freshListener, mapping, grid);
    const unsigned flag = button == MouseButton::Right ? kRightButton : kMiddleButton;
    fresh.move(40, 30, 0);
    fresh.press(button, 40, 30, flag);
    fresh.release(40, 30, 0);

    EXPECT_EQ(freshListener.commands, (Commands{"G0 X4 Y17 Z4", "G1 Z0", "G0 Z4"}));
    // Nothing was drawn in red yet, so the dot goes to the top-left corner, without a repaint.
    EXPECT_EQ(freshSurface.strokes, (std::vector<Stroke>{{{0, 0}, {1, 1}, kCaptureInk}}));
    EXPECT_EQ(freshSurface.repaints, 0);
  }
}

TEST_F(StrokeCaptureTest, RightClickRightAfterALeftStrokeStillDraws) {
  hover(10, 10);
  capture.press(MouseButton::Left, 10, 10, kLeftButton);
  capture.move(20, 10, kLeftButton);
  capture.release(20, 10, 0);
  listener.commands.clear();

  capture.press(MouseButton::Right, 20, 10, kRightButton);
  EXPECT_EQ(listener.commands, (Commands{"G0 X2 Y19 Z4", "G1 Z0", "G1 X2 Y19"}));
}

TEST_F(StrokeCaptureTest, DragsWithOtherButtonsOrModifiersDrawNothing) {
  struct Case {
    const char* name;
    MouseButton button;
    unsigned flags;
  };
  const Case cases[] = {
      {"right button", MouseButton::Right, kRightButton},
      {"middle button", MouseButton::Middle, kMiddleButton},
      {"left with Ctrl", MouseButton::Left, kLeftButton | kControlKey},
      {"left with Alt", MouseButton::Left, kLeftButton | kAltKey},
      {"left and right", MouseButton::Left, kLeftButton | kRightButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface freshSurface;
    RecordingCommands freshListener;
    StrokeCapture fresh(freshSurface, freshListener, mapping, grid);
    fresh.move(30, 40, 0);
    fresh.press(c.button, 30, 40, c.flags);
    fresh.move(35, 40, c.flags);
    fresh.move(40, 45, c.flags);
    fresh.release(40, 45, 0);

    // A left press itself draws once; the moves never do.
    const bool left = c.button == MouseButton::Left;
    Commands expected{"G0 X3 Y16 Z4", "G1 Z0"};
    if (left) expected.push_back("G1 X3 Y16");
    expected.push_back("G0 Z4");
    EXPECT_EQ(freshListener.commands, expected);
    EXPECT_EQ(freshSurface.repaints, left ? 1 : 0);
  }
}

TEST_F(StrokeCaptureTest, MovesWithoutButtonDeliverNothingAndKeepStartOnCursor) {
  hover(5, 5);
  hover(60, 70);
  EXPECT_TRUE(listener.commands.empty());
  EXPECT_EQ(capture.startPoint(), (Pixel{60, 70}));
  EXPECT_EQ(capture.strokeMode(), StrokeMode::Track);
}

// A release outside the surface is never seen: no "G0 Z4", and the first move back over the
// surface still draws because the last flags seen were the left button's.
TEST_F(StrokeCaptureTest, ReleaseOutsideLeavesTheStrokeOpenForOneMore) {
  hover(100, 100);
  capture.press(MouseButton::Left, 100, 100, kLeftButton);
  capture.move(405, 100, kLeftButton);  // the cursor leaves the surface here
  listener.commands.clear();

  capture.move(300, 150, 0);  // back over the surface, button already up
  capture.move(310, 150, 0);
  EXPECT_EQ(listener.commands, (Commands{"G1 X30 Y5"}));
  EXPECT_EQ(surface.strokes.back(), (Stroke{{405, 100}, {300, 150}, kCaptureInk}));
  EXPECT_EQ(capture.strokeMode(), StrokeMode::Track);
}

// Snapping puts drawn points on the grid, and the red stroke where the stored point lies; Shift
// held while drawing lets a point off the grid and still draws.
TEST_F(StrokeCaptureTest, SnappedPointsLieOnTheGridUnlessShiftIsHeld) {
  grid = {0.5, true};
  hover(123, 57);
  capture.press(MouseButton::Left, 123, 57, kLeftButton);
  capture.move(131, 57, kLeftButton | kShiftKey);
  capture.move(138, 62, kLeftButton);
  capture.release(138, 62, 0);
  EXPECT_EQ(listener.commands, (Commands{"G0 X12.5 Y14.5 Z4", "G1 Z0", "G1 X12.5 Y14.5",
                                         "G1 X13.1 Y14.3", "G1 X14 Y14", "G0 Z4"}));
  EXPECT_EQ(surface.strokes.back(), (Stroke{{131, 57}, {140, 60}, kCaptureInk}));

  struct Case {
    double step;
    int x, y;
    const char* expected;
  };
  const Case cases[] = {
      {0.1, 123, 57, "G0 X12.3 Y14.3 Z4"},  // the pixels are tenths already at zoom 1
      {1, 126, 54, "G0 X13 Y15 Z4"},
      {0.5, 2, 203, "G0 X0 Y-0.5 Z4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    grid.step = c.step;
    listener.commands.clear();
    capture.press(MouseButton::Left, c.x, c.y, kLeftButton);
    EXPECT_EQ(listener.commands.front(), c.expected);
  }
}

}  // namespace
}  // namespace editor
