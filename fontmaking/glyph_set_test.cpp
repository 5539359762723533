#include "fontmaking/glyph_set.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fontmaking {
namespace {

TEST(GlyphSetTest, FirstGlyphPlacedAtACodeStays) {
  GlyphSet set;
  EXPECT_TRUE(set.place(65, StrokeGlyph{{}, 1}));
  EXPECT_FALSE(set.place(65, StrokeGlyph{{}, 2}));
  EXPECT_FALSE(set.place(256, StrokeGlyph{{}, 3}));
  EXPECT_FALSE(set.place(-1, StrokeGlyph{{}, 3}));
  ASSERT_TRUE(set.at(65));
  EXPECT_EQ(set.at(65)->advance, 1);
  EXPECT_FALSE(set.at(66));
  EXPECT_FALSE(set.at(300));
}

TEST(GlyphSetTest, TableHasALineForEveryCodeEmptyWhereUndefined) {
  GlyphSet set;
  set.place(0, StrokeGlyph{{}, 2});
  set.place(255, StrokeGlyph{{{{1, 1}, {2, 2}}}, 4});
  const core::GlyphTable table = set.toTable(0.5);
  ASSERT_EQ(table.lineCount(), 256u);
  EXPECT_EQ(table.line(0), "G0 X1 Y0 Z4|");
  EXPECT_EQ(table.line(255), "G0 X0.5 Y0.5 Z4|G1 Z0|G1 X1 Y1|G0 Z4|G0 X2 Y0 Z4|");
  for (int code = 1; code < 255; ++code) EXPECT_EQ(table.line(code), "") << code;
}

TEST(GlyphSetTest, SourcesFillAsciiAndMappedCodesInOrder) {
  const std::string path = ::testing::TempDir() + "sources.jhf";
  // Slots 32, 33 ('!') and 34 ('"'), each with its own width.
  std::ofstream(path, std::ios::binary) << "    1  1JZ\n    2  2NVRF\n    3  2LXRF\n";
  const auto font = HersheyFont::load(path);
  ASSERT_NE(font, nullptr);

  GlyphSet set;
  const std::vector<GlyphMapping> table = {
      {"sources", 34, 192}, {"sources", 33, 34}, {"other", 33, 193}, {"sources", 40, 194}};
  EXPECT_EQ(placeMappedGlyphs(set, *font, "sources", table), 2);
  EXPECT_EQ(placeAsciiGlyphs(set, *font), 2);  // 32 and 33; 34 was taken by the table
  EXPECT_EQ(set.at(192)->advance, 12);
  EXPECT_EQ(set.at(34)->advance, 8);
  EXPECT_EQ(set.at(33)->advance, 8);
  EXPECT_EQ(set.at(32)->advance, 16);
  EXPECT_FALSE(set.at(193));
  EXPECT_FALSE(set.at(194));
}

TEST(GlyphSetTest, LibreCadGlyphsGoToWindows1251CodesAtHersheyCapitalHeight) {
  // Capitals 6 high: every point is scaled by 21 / 6 = 3.5. Cyrillic Д (U+0414) is code 196,
  // the euro sign code 136; the CJK ideograph and the damaged Greek letter have no code.
  const auto font = LibreCadFont::parse(
      "# LetterSpacing: 1\n# WordSpacing: 4\n"
      "[0048] H\n0,0;0,6\n2,0;2,6\n0,3;2,3\n"
      "[0414] \u0414\n0,0;2,6\n"
      "[20AC]\n0,0;1,1\n"
      "[4E00]\n0,3;6,3\n"
      "[0020]\n"
      "[03B1]\n0,0;x,1\n",
      0.01);
  ASSERT_TRUE(font);
  GlyphSet set;
  set.place('H', StrokeGlyph{{}, 1});  // an earlier source took H
  std::string error;
  EXPECT_EQ(placeLibreCadGlyphs(set, *font, &error), 3) << error;
  EXPECT_EQ(set.at('H')->advance, 1);
  EXPECT_EQ(set.at(196), (StrokeGlyph{{{{0, 0}, {7, 21}}}, 10.5}));
  EXPECT_EQ(set.at(136), (StrokeGlyph{{{{0, 0}, {3.5, 3.5}}}, 7}));
  EXPECT_EQ(set.at(' '), (StrokeGlyph{{}, 14}));
}

TEST(GlyphSetTest, ADamagedLibreCadGlyphThatWouldBePlacedFailsThePlacing) {
  const auto font = LibreCadFont::parse("[0041] A\n0,0;1,1\n[0042] B\nC0043\n", 0.01);
  ASSERT_TRUE(font);
  GlyphSet set;
  std::string error;
  EXPECT_FALSE(placeLibreCadGlyphs(set, *font, &error));
  EXPECT_EQ(error, "line 4: glyph 0042 refers to glyph 0043, which the font lacks");

  GlyphSet taken;
  taken.place('B', StrokeGlyph{{}, 1});  // a glyph from an earlier source stands in for it
  EXPECT_EQ(placeLibreCadGlyphs(taken, *font, &error), 2);  // A and the space
}

}  // namespace
}  // namespace fontmaking
