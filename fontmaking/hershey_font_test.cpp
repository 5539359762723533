#include "fontmaking/hershey_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fontmaking/glyph_code.h"

namespace fontmaking {
namespace {

// A three-glyph .jhf file: the space (slot 32), a two-stroke glyph whose second stroke reaches
// below the baseline (slot 33), and a glyph of two single points (slot 34).
constexpr const char* kFixture =
    "    1  1JZ\n"
    "    2  6JZRFRT RR[R]\n"
    "    3  4MWRP RSS\n";

std::string writeFixture(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(HersheyFontTest, ReadsGlyphsInUnitsFromTheLeftEdgeAndTheBaseline) {
  const auto font = HersheyFont::load(writeFixture("fixture.jhf", kFixture));
  ASSERT_NE(font, nullptr);
  // Row 9 of the .jhf grid ('[') is the baseline; 'F' is 21 above it, ']' 2 below.
  EXPECT_EQ(font->glyph(33), (StrokeGlyph{{{{8, 21}, {8, 7}}, {{8, 0}, {8, -2}}}, 16}));
  EXPECT_EQ(font->glyph(32), (StrokeGlyph{{}, 16}));
  EXPECT_EQ(font->glyph(34), (StrokeGlyph{{{{5, 11}}, {{6, 8}}}, 10}));
  EXPECT_FALSE(font->glyph(35));
  EXPECT_FALSE(font->glyph(-1));
  EXPECT_FALSE(font->glyph(256));
}

TEST(HersheyFontTest, ImportedGlyphGivesExactlyTheExpectedCommands) {
  const auto font = HersheyFont::load(writeFixture("fixture.jhf", kFixture));
  ASSERT_NE(font, nullptr);
  struct Case {
    int slot;
    double scale;
    const char* code;
  };
  const Case cases[] = {
      {33, 0.7,
       "G0 X5.6 Y14.7 Z4|G1 Z0|G1 X5.6 Y4.9|G0 Z4|"
       "G0 X5.6 Y0 Z4|G1 Z0|G1 X5.6 Y-1.4|G0 Z4|G0 X11.2 Y0 Z4|"},
      // 21 * 0.333 = 6.993 and 2 * 0.333 = 0.666 are rounded to two decimals.
      {33, 0.333,
       "G0 X2.66 Y6.99 Z4|G1 Z0|G1 X2.66 Y2.33|G0 Z4|"
       "G0 X2.66 Y0 Z4|G1 Z0|G1 X2.66 Y-0.67|G0 Z4|G0 X5.33 Y0 Z4|"},
      {32, 0.7, "G0 X11.2 Y0 Z4|"},
      {34, 1, "G0 X5 Y11 Z4|G1 Z0|G0 Z4|G0 X6 Y8 Z4|G1 Z0|G0 Z4|G0 X10 Y0 Z4|"},
  };
  for (const Case& c : cases) {
    const std::optional<StrokeGlyph> glyph = font->glyph(c.slot);
    ASSERT_TRUE(glyph) << c.slot;
    EXPECT_EQ(glyphCode(*glyph, c.scale), c.code) << c.slot << " at " << c.scale;
  }
}

TEST(HersheyFontTest, MissingOrMalformedFileIsReported) {
  std::string error;
  EXPECT_EQ(HersheyFont::load(::testing::TempDir() + "no-such-font.jhf", &error), nullptr);
  EXPECT_NE(error.find("no-such-font.jhf"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(HersheyFont::load(writeFixture("bad.jhf", "garbage\n"), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(HersheyFontTest, LoadsAnInstalledFontByName) {
  const auto font = HersheyFont::load("rowmans");
  ASSERT_NE(font, nullptr);
  const std::optional<StrokeGlyph> capital = font->glyph('H');
  ASSERT_TRUE(capital);
  const std::optional<InkBounds> box = inkBounds(*capital);
  ASSERT_TRUE(box);
  // The capital stands on the baseline.
  EXPECT_EQ(box->bottom, 0);
  EXPECT_EQ(box->top, 21);
}

}  // namespace
}  // namespace fontmaking
