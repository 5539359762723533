#include "editor/engine/sample_line.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// 'A' as the importer writes glyphs: ink from X 1 to 9, then the travel to its advance 10.
core::GlyphTable fixtureFont() {
  std::vector<std::string> lines(256);
  lines['A'] = "G0 X1 Y0 Z4|G1 Z0|G1 X5 Y10|G1 X9 Y0|G0 Z4|G0 X10 Y0 Z4|";
  lines['-'] = "G0 X0 Y5 Z4|G1 Z0|G1 X4 Y5|G0 Z4|";  // no trailing travel
  return core::GlyphTable(lines);
}

SampleSegment segment(int x1, int y1, int x2, int y2) {
  return {{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)},
          {static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)}};
}

TEST(SampleLineTest, CharactersFollowAsTheWriterPlacesThem) {
  // The first line's base is row 20 of the canvas; each character starts at the rightmost point
  // of the one before, so '-' touches the next 'A'.
  EXPECT_EQ(layOutSample(fixtureFont(), "A-A"),
            (std::vector<SampleSegment>{segment(1, 20, 1, 20), segment(1, 20, 5, 10),
                                        segment(5, 10, 9, 20), segment(10, 15, 10, 15),
                                        segment(10, 15, 14, 15), segment(15, 20, 15, 20),
                                        segment(15, 20, 19, 10), segment(19, 10, 23, 20)}));
  EXPECT_TRUE(layOutSample(fixtureFont(), "").empty());
  EXPECT_TRUE(layOutSample(fixtureFont(), "BB").empty());  // no glyphs: nothing drawn
}

TEST(SampleLineTest, LongTextWrapsAtTheRightFieldAndStopsAtAFullCanvas) {
  // 27 letters reach X 270, within 35 of the width 300: the 28th starts the line at row 40.
  const auto twoLines = layOutSample(fixtureFont(), std::string(28, 'A'));
  ASSERT_EQ(twoLines.size(), 28u * 3);
  EXPECT_EQ(twoLines[26 * 3 + 1], segment(261, 20, 265, 10));
  EXPECT_EQ(twoLines[27 * 3 + 1], segment(1, 40, 5, 30));

  // Twenty lines fit the canvas (bases 380 down to 0); the rest is left out.
  const auto full = layOutSample(fixtureFont(), std::string(1000, 'A'));
  EXPECT_EQ(full.size(), 20u * 27 * 3);
  EXPECT_EQ(full.back(), segment(265, 390, 269, 400));
}

}  // namespace
}  // namespace editor
