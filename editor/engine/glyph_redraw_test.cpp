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
  std::string sizeEntry = "10";
  std::vector<std::string> failures;
  GlyphRedraw redraw{
      surface, [this] { return sizeEntry; },
      [this](const core::FormulaFailure& f) { failures.push_back(f.editorMessage()); }};
};

TEST_F(GlyphRedrawTest, OneStrokeAtSizeTen) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", "G0 Z4"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({10, 176}, {10, 176}), blue({10, 176}, {30, 176})}));
  EXPECT_EQ(surface.repaints, 2);
}

TEST_F(GlyphRedrawTest, CapturedGlyphComesBackFourRowsHigher) {
  // Pixel (123, 57) was captured as X12.3 Y14.3: row 196 - 143 = 53.
  draw({"G0 X12.3 Y14.3 Z4", "G1 Z0", "G1 X13 Y14.3"});
  EXPECT_EQ(surface.strokes.back(), blue({123, 53}, {130, 53}));
}

TEST_F(GlyphRedrawTest, FirstDrawBeforeAnyTravelStartsAtColumnZeroRowZero) {
  draw({"G1 Z0", "G1 X3 Y2"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({0, 0}, {0, 196}), blue({0, 196}, {30, 176})}));
}

TEST_F(GlyphRedrawTest, NextGlyphContinuesFromWhereThePreviousEnded) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", ""});  // ends lowered: the empty command draws a dot
  EXPECT_EQ(surface.strokes.back(), blue({30, 176}, {30, 176}));
  surface.fill(kBackground);
  draw({"G1 X5 Y2"});
  EXPECT_EQ(surface.strokes, (Strokes{blue({30, 176}, {50, 176})}));
}

TEST_F(GlyphRedrawTest, EmptyCommandAfterRaisedPenDrawsNothing) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y2", "G0 Z4", ""});
  EXPECT_EQ(surface.strokes.size(), 2u);
}

TEST_F(GlyphRedrawTest, CommandWithOnlyXKeepsTheRow) {
  draw({"G0 X1 Y2 Z4", "G1 Z0", "G1 X4"});
  EXPECT_EQ(surface.strokes.back(), blue({10, 176}, {40, 176}));
}

TEST_F(GlyphRedrawTest, SizeEntryIsReadAtEveryCoordinate) {
  draw({"G0 X1 Y2 Z4", "G1 Z0"});
  sizeEntry = "20";
  draw({"G1 X3 Y2"});
  EXPECT_EQ(surface.strokes.back(), blue({10, 176}, {60, 156}));
}

TEST_F(GlyphRedrawTest, ScaleAndRounding) {
  struct Case {
    const char* sizeEntry;
    const char* travel;
    Pixel expected;
  };
  const Case cases[] = {
      {"1", "G0 X12.5 Y0 Z4", {12, 196}},  // halves go to the even column
      {"1", "G0 X13.5 Y0 Z4", {14, 196}},
      {"1", "G0 X0 Y0.5 Z4", {0, 196}},    // row 195.5 goes to 196
      {"1", "G0 X0 Y1.5 Z4", {0, 194}},    // row 194.5 goes to 194
      {"0.1", "G0 X40 Y20 Z4", {4, 194}},  // the size after Overwrite
      {"", "G0 X40 Y20 Z4", {0, 196}},     // an empty entry reads as 0
      {"abc", "G0 X40 Y20 Z4", {0, 196}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sizeEntry) + " / " + c.travel);
    sizeEntry = c.sizeEntry;
    draw({c.travel, "G1 Z0", "G0 Z4"});
    EXPECT_EQ(surface.strokes.back(), blue(c.expected, c.expected));
  }
}

TEST_F(GlyphRedrawTest, PixelsBeyondSixteenBitsWrap) {
  sizeEntry = "1";
  draw({"G0 X65546 Y0 Z4", "G1 Z0"});
  EXPECT_EQ(surface.strokes.back(), blue({10, 196}, {10, 196}));
}

TEST_F(GlyphRedrawTest, RowFormulaFailureIsReportedAndTheStepEnds) {
  draw({"G0 X1 Y2 Z4"});
  sizeEntry = "1e400";  // the scale overflows to infinity
  draw({"G0 X1 Y2 Z4", "G1 Z0"});
  EXPECT_EQ(failures, (std::vector<std::string>(
                          2, "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 2")));
  EXPECT_TRUE(surface.strokes.empty());
  EXPECT_EQ(redraw.pen().blueStart.y, 176);  // kept from before the failure
}

}  // namespace
}  // namespace editor
