/*
 * Feeds stored commands to GlyphRedraw and checks the pixel strokes that reach a recording
 * surface. The tests change the size entry and the mapping between commands, and the commands that
 * follow use the new values. At size 10 and zoom 1 a point lands at column 10 x X, row 200 - 10 x
 * Y. Pen and reader keep their state between draw calls, so their order matters.
 */
#include "editor/engine/glyph_redraw.h"

#include <gtest/gtest.h>

#include "editor/engine/test_fakes.h"

namespace editor {
namespace {

using testing::RecordingSurface;
using testing::Stroke;
using Strokes = std::vector<Stroke>;

class GlyphRedrawTest : public ::testing::Test {
 protected:
  void draw(std::initializer_list<const char*> commands) {
    for (const char* command : commands) redraw.drawStoredCommand(command);
  }
  static Stroke blue(Pixel from, Pixel to) { return {from, to, kRedrawInk}; }

  RecordingSurface surface;
  FieldMapping mapping;
  std::string sizeEntry = "10";
  std::vector<std::string> failures;
  // Declared last, since it is built from the members above and keeps referring to them.
  GlyphRedraw redraw{
      surface, mapping, [this] { return sizeEntry; },
      [this](const core::FormulaFailure& f) { failures.push_back(f.editorMessage()); }};
};

// Lowering the pen draws a stroke of no length, hence two strokes and two repaints for one line.
TEST_F(GlyphRedrawTest, OneStrokeAtSizeTen) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", "G0 Z4"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({10, 180}, {10, 180}), blue({10, 180}, {30, 180})}));
  EXPECT_EQ(surface.repaints, 2);
}

TEST_F(GlyphRedrawTest, CapturedGlyphComesBackWhereItWasCaptured) {
  // Pixel (123, 57) was captured as X12.3 Y14.3: row 200 - 143 = 57.
  draw({"G0 X12.3 Y14.3 Z4", "G1 Z0", "G1 X13 Y14.3"});
  EXPECT_EQ(surface.strokes.back(), blue({123, 57}, {130, 57}));
  // Zoomed in twice about the origin, panned right: the same point, twice as far from it.
  mapping = {2, 50, 200};
  draw({"G0 X12.3 Y14.3 Z4", "G1 Z0", "G1 X13 Y14.3"});
  // Column 50 + 2 x 123 = 296 and row 200 - 2 x 143 = -86, above the field and yet passed on
  // uncut.
  EXPECT_EQ(surface.strokes.back(), blue({296, -86}, {310, -86}));
}

// The pen's pixel state starts at row 0 while the reader's origin maps to row 200, hence a first
// stroke down column 0.
TEST_F(GlyphRedrawTest, FirstDrawBeforeAnyTravelStartsAtColumnZeroRowZero) {
  draw({"G1 Z0", "G1 X3 Y2"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({0, 0}, {0, 200}), blue({0, 200}, {30, 180})}));
}

TEST_F(GlyphRedrawTest, NextGlyphContinuesFromWhereThePreviousEnded) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", ""});  // ends lowered: the empty command draws a dot
  EXPECT_EQ(surface.strokes.back(), blue({30, 180}, {30, 180}));
  surface.fill(kBackground);
  draw({"G1 X5 Y2"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({30, 180}, {50, 180})}));
}

TEST_F(GlyphRedrawTest, EmptyCommandAfterRaisedPenDrawsNothing) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", "G0 Z4", ""});
  EXPECT_EQ(surface.strokes.size(), 2u);
}

TEST_F(GlyphRedrawTest, CommandWithOnlyXKeepsTheRow) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X4"});
  EXPECT_EQ(surface.strokes.back(), blue({10, 180}, {40, 180}));
}

TEST_F(GlyphRedrawTest, SizeEntryIsReadAtEveryCoordinate) {
  draw({"G0 X1 Y2 Z4", "G1 Z0"});
  sizeEntry = "20";
  draw({"G1 X3 Y2"});
  // The start keeps its place from size 10; the end is 3 x 20 = 60 and 200 - 2 x 20 = 160.
  EXPECT_EQ(surface.strokes.back(), blue({10, 180}, {60, 160}));
}

TEST_F(GlyphRedrawTest, ScaleAndRounding) {
  struct Case {
    const char* sizeEntry;
    const char* travel;
    Pixel expected;
  };
  const Case cases[] = {
      {"1", "G0 X12.5 Y0 Z4", {12, 200}},  // halves go to the even column
      {"1", "G0 X13.5 Y0 Z4", {14, 200}},
      {"1", "G0 X0 Y0.5 Z4", {0, 200}},    // row 199.5 goes to 200
      {"1", "G0 X0 Y1.5 Z4", {0, 198}},    // row 198.5 goes to 198
      {"0.1", "G0 X40 Y20 Z4", {4, 198}},  // the size after Overwrite
      {"", "G0 X40 Y20 Z4", {0, 200}},     // an empty entry reads as 0
      {"abc", "G0 X40 Y20 Z4", {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sizeEntry) + " / " + c.travel);
    sizeEntry = c.sizeEntry;
    // Lowering the pen without moving leaves a dot at the travel point, which shows the rounded
    // pixel on its own.
    draw({c.travel, "G1 Z0", "G0 Z4"});
    EXPECT_EQ(surface.strokes.back(), blue(c.expected, c.expected));
  }
}

// 65546 is 65536 + 10, so wrapping to sixteen bits would give column 10 instead of the edge.
TEST_F(GlyphRedrawTest, PixelsBeyondSixteenBitsAreHeldAtTheEdge) {
  sizeEntry = "1";
  draw({"G0 X65546 Y0 Z4", "G1 Z0"});
  EXPECT_EQ(surface.strokes.back(), blue({32767, 200}, {32767, 200}));
}

TEST_F(GlyphRedrawTest, RowFormulaFailureIsReportedAndTheStepEnds) {
  draw({"G0 X1 Y2 Z4"});
  sizeEntry = "1e400";  // the scale overflows to infinity
  // Both commands fail, since the lowering uses the same overflowing Y again: two messages and no
  // stroke.
  draw({"G0 X1 Y2 Z4", "G1 Z0"});
  EXPECT_EQ(failures, (std::vector<std::string>(
                          2, "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 2")));
  EXPECT_TRUE(surface.strokes.empty());
  EXPECT_EQ(redraw.pen().blueStart.y, 180);  // kept from before the failure
}

}  // namespace
}  // namespace editor
