#include "fontmaking/glyph_code.h"

#include <gtest/gtest.h>

namespace fontmaking {
namespace {

TEST(GlyphCodeTest, NumbersAreRoundedToTwoDecimalsWithoutNegativeZero) {
  const StrokeGlyph glyph{{{{0.004, -0.004}, {1.005, 2.4449}, {-3.126, 10}}}, 7.999};
  EXPECT_EQ(glyphCode(glyph, 1), "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y2.44|G1 X-3.13 Y10|G0 Z4|G0 X8 Y0 Z4|");
}

TEST(GlyphCodeTest, GlyphWithoutStrokesIsTheTravelAlone) {
  EXPECT_EQ(glyphCode(StrokeGlyph{{}, 10}, 0.5), "G0 X5 Y0 Z4|");
  EXPECT_EQ(glyphCode(StrokeGlyph{{{}}, 10}, 1), "G0 X10 Y0 Z4|");
}

TEST(GlyphCodeTest, ReadingBackGivesTheScaledStrokesAndTheAdvance) {
  const StrokeGlyph glyph{{{{1, 2}, {3, 4}, {5, 2}}, {{2, -1}, {2, 6}}}, 8};
  const StrokeGlyph read = readGlyphCode(glyphCode(glyph, 0.5));
  EXPECT_EQ(read, scaled(glyph, 0.5, 0.5));
}

TEST(GlyphCodeTest, ReadingFollowsTheWalkOfThePrograms) {
  // The walk ends at the first empty command; the advance is the rightmost X reached, also when a
  // stroke passes the final travel.
  EXPECT_EQ(readGlyphCode("G0 X1 Y1 Z4|G1 Z0|G1 X9 Y1|G0 Z4|G0 X5 Y0 Z4|"),
            (StrokeGlyph{{{{1, 1}, {9, 1}}}, 9}));
  EXPECT_EQ(readGlyphCode("G0 X1 Y1 Z4|G1 Z0|G1 X2 Y2||G1 X7 Y7|"),
            (StrokeGlyph{{{{1, 1}, {2, 2}}}, 2}));
  EXPECT_EQ(readGlyphCode(""), StrokeGlyph{});
}

}  // namespace
}  // namespace fontmaking
