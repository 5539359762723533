/*
 * Checks the reordering of pen strokes in glyph lines by comparing whole strings, so both the
 * chosen route and the exact spelling of the output are pinned. A table of lines with their
 * expected results covers joining, turning round, loops, dots and text that must come back
 * untouched. Separate tests measure travel and lifts on parsed glyphs, generate long shuffled rows
 * of dashes, and send a whole table of lines through with totals taken before and after.
 */
#include "fontmaking/stroke_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontmaking/same_drawing.h"

namespace fontmaking {
namespace {

// Both strings are complete lines. A row where they are equal states that the line must come back
// unchanged.
struct Case {
  const char* name;
  std::string line;
  std::string optimized;
};

// The static table is built on the first call and then shared, so the returned reference stays
// valid. In the row with meeting strokes, 0,0 to 5,5 and 5,5 to 10,0 share a point: joined, they
// need one lift, and the travel falls to the 2 units from 10,0 to the exit at 12,0.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"one stroke stays", "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|G0 Z4|G0 X5 Y0 Z4|",
       "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|G0 Z4|G0 X5 Y0 Z4|"},
      {"strokes that meet become one",
       "G0 X5 Y5 Z4|G1 Z0|G1 X10 Y0|G0 Z4|G0 X0 Y0 Z4|G1 Z0|G1 X5 Y5|G0 Z4|G0 X12 Y0 Z4|",
       "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y5|G1 X10 Y0|G0 Z4|G0 X12 Y0 Z4|"},
      {"a closed loop goes after the stroke near the entry",
       "G0 X8 Y8 Z4|G1 Z0|G1 X2 Y8|G1 X2 Y2|G1 X8 Y2|G1 X8 Y8|G0 Z4|"
       "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y1|G0 Z4|G0 X10 Y0 Z4|",
       "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y1|G0 Z4|"
       "G0 X8 Y8 Z4|G1 Z0|G1 X2 Y8|G1 X2 Y2|G1 X8 Y2|G1 X8 Y8|G0 Z4|G0 X10 Y0 Z4|"},
      {"a stroke drawn backwards is turned round",
       "G0 X10.5 Y0 Z4|G1 Z0|G1 X0.25 Y-0.5|G0 Z4|G0 X12 Y0 Z4|",
       "G0 X0.25 Y-0.5 Z4|G1 Z0|G1 X10.5 Y0|G0 Z4|G0 X12 Y0 Z4|"},
      {"a glyph with only a travel stays", "G0 X9.8 Y0 Z4|", "G0 X9.8 Y0 Z4|"},
      {"without an exit the last stroke stays last as it is",
       "G0 X0 Y10 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X5 Y10 Z4|G1 Z0|G1 X5 Y0|G0 Z4|",
       "G0 X0 Y0 Z4|G1 Z0|G1 X0 Y10|G0 Z4|G0 X5 Y10 Z4|G1 Z0|G1 X5 Y0|G0 Z4|"},
      {"a dot keeps its own touch of the pen",
       "G0 X3 Y3 Z4|G1 Z0|G0 Z4|G0 X0 Y0 Z4|G1 Z0|G1 X3 Y3|G0 Z4|G0 X4 Y0 Z4|",
       "G0 X0 Y0 Z4|G1 Z0|G1 X3 Y3|G0 Z4|G0 X3 Y3 Z4|G1 Z0|G0 Z4|G0 X4 Y0 Z4|"},
      {"the order already best stays, though another is as short",
       "G0 X0 Y1 Z4|G1 Z0|G1 X0 Y2|G0 Z4|G0 X0 Y-1 Z4|G1 Z0|G1 X0 Y-2|G0 Z4|G0 X0 Y0 Z4|",
       "G0 X0 Y1 Z4|G1 Z0|G1 X0 Y2|G0 Z4|G0 X0 Y-1 Z4|G1 Z0|G1 X0 Y-2|G0 Z4|G0 X0 Y0 Z4|"},
      // Lines not in the written form are left as they are, even where turning a stroke round
      // would help.
      {"no final bar", "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4",
       "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4"},
      {"a number that is not number text", "G0 X10.0 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|",
       "G0 X10.0 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|"},
      {"a drawing move without the pen lowered", "G0 X10 Y0 Z4|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|",
       "G0 X10 Y0 Z4|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|"},
      {"a stroke never raised", "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|", "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|"},
      {"a travel between strokes", "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X20 Y9 Z4|G0 X12 Y0 Z4|",
       "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X20 Y9 Z4|G0 X12 Y0 Z4|"},
      {"an empty command inside", "G0 X10 Y0 Z4|G1 Z0||G1 X0 Y0|G0 Z4|",
       "G0 X10 Y0 Z4|G1 Z0||G1 X0 Y0|G0 Z4|"},
      {"small letters", "g0 x10 y0 z4|g1 z0|g1 x0 y0|g0 z4|", "g0 x10 y0 z4|g1 z0|g1 x0 y0|g0 z4|"},
      {"a font's name", "Hershey Roman", "Hershey Roman"},
      {"an empty line", "", ""},
  };
  return table;
}

TEST(StrokeOrderTest, GlyphsAreOrderedForThePenAndDrawTheSame) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string optimized = optimizedGlyphLine(c.line);
    EXPECT_EQ(optimized, c.optimized);
    // EXPECT_EQ does not end the test, so this comparison runs even when the expected text above
    // was missed.
    testing::expectSameDrawingWithLessTravel(c.line, optimized);
  }
}

TEST(StrokeOrderTest, PenTravelRunsFromTheEntryThroughTheStrokesToTheExit) {
  const auto glyph = parsePenGlyph("G0 X3 Y4 Z4|G1 Z0|G1 X6 Y4|G0 Z4|G0 X6 Y0 Z4|G1 Z0|G0 Z4|");
  // Ends the test on a line that does not parse, since the next lines dereference the result.
  ASSERT_TRUE(glyph);
  // The way from 0,0 to 3,4 is 5 and the hop from 6,4 to 6,0 is 4; the drawn 3 units do not count.
  // These distances are whole numbers, so exact comparison works.
  EXPECT_EQ(penTravel(*glyph).travel, 5 + 4);
  EXPECT_EQ(penTravel(*glyph).lifts, 2u);
  const auto withExit = parsePenGlyph("G0 X3 Y4 Z4|G1 Z0|G1 X6 Y4|G0 Z4|G0 X6 Y0 Z4|");
  ASSERT_TRUE(withExit);
  // The same distances as above, but the last 4 units now lead to an exit and not to a dot, so
  // only one lift is counted.
  EXPECT_EQ(penTravel(*withExit).travel, 5 + 4);
  EXPECT_EQ(penTravel(*withExit).lifts, 1u);
}

// Beyond a dozen strokes the search is no longer exhaustive, and for very many strokes it takes
// the nearest stroke each time; dashes along the baseline, shuffled and half of them backwards,
// must still come out left to right.
TEST(StrokeOrderTest, ManyStrokesFindTheRouteAlongTheLine) {
  for (const int dashes : {16, 300}) {
    SCOPED_TRACE(dashes);
    std::string shuffled;
    std::string inOrder;
    for (int i = 0; i < dashes; ++i) {
      const int dash = (i * 7) % dashes;  // 7 is prime to 16 and 300: every dash once
      // Dash n covers 2n to 2n + 1, and even ones are written backwards: dash 2 runs from 5 to 4,
      // dash 3 from 6 to 7. The gap of 1 between neighbours keeps them from meeting and being
      // joined.
      const int from = 2 * dash + (dash % 2 == 0 ? 1 : 0);
      const int to = 2 * dash + (dash % 2 == 0 ? 0 : 1);
      shuffled +=
          "G0 X" + std::to_string(from) + " Y0 Z4|G1 Z0|G1 X" + std::to_string(to) + " Y0|G0 Z4|";
      inOrder += "G0 X" + std::to_string(2 * i) + " Y0 Z4|G1 Z0|G1 X" + std::to_string(2 * i + 1) +
                 " Y0|G0 Z4|";
    }
    // One unit past the end of the last dash, which makes the far right the cheap place to finish.
    const std::string exit = "G0 X" + std::to_string(2 * dashes) + " Y0 Z4|";
    const std::string optimized = optimizedGlyphLine(shuffled + exit);
    EXPECT_EQ(optimized, inOrder + exit);
    testing::expectSameDrawingWithLessTravel(shuffled + exit, optimized);
  }
}

TEST(StrokeOrderTest, EveryLineOfAFontIsOptimizedVariantsToo) {
  const std::string backwards = "G0 X10 Y0 Z4|G1 Z0|G1 X0 Y0|G0 Z4|G0 X12 Y0 Z4|";
  const std::string forwards = "G0 X0 Y0 Z4|G1 Z0|G1 X10 Y0|G0 Z4|G0 X12 Y0 Z4|";
  // Long enough for index 256 + 65 = 321; lines not set below are empty and must stay so.
  std::vector<std::string> lines(330);
  lines[0] = "Test font";
  lines[65] = backwards;
  lines[256 + 65] = backwards;
  lines[66] = "G0 X5 Y0 Z4|";
  FontPenTravel travel;
  const core::GlyphTable font = optimizedFont(core::GlyphTable(lines), &travel);
  ASSERT_EQ(font.lineCount(), 330u);
  EXPECT_EQ(font.line(0), "Test font");
  EXPECT_EQ(font.line(65), forwards);
  EXPECT_EQ(font.line(256 + 65), forwards);
  EXPECT_EQ(font.line(66), "G0 X5 Y0 Z4|");
  EXPECT_EQ(font.line(67), "");
  // Each backwards line costs 10 to reach its start and 12 from 0 to the exit; the line with only
  // a travel adds its 5, giving 49.
  EXPECT_EQ(travel.before.travel, 2 * (10 + 12) + 5);
  // Turned round, a stroke starts at the origin and leaves 2 units to the exit, while the 5 cannot
  // be saved: 9 in all.
  EXPECT_EQ(travel.after.travel, 2 * 2 + 5);
  EXPECT_EQ(travel.before.lifts, 2u);
  EXPECT_EQ(travel.after.lifts, 2u);
}

}  // namespace
}  // namespace fontmaking
