/*
 * Checks that derived variants land in the right lines, keep the structure of their glyph and come
 * out the same again, and that copying takes over only the lines past the base glyphs.
 */
#include "fontmaking/font_variants.h"

#include <gtest/gtest.h>

#include "core/parsed_glyph.h"
#include "hand/glyph_variants.h"

namespace fontmaking {
namespace {

// One stroke through (0, 0), (4.9, 14.7) and (9.8, 0), then a raised move to X14.7.
constexpr const char* kA = "G0 X0 Y0 Z4|G1 Z0|G1 X4.9 Y14.7|G1 X9.8 Y0|G0 Z4|G0 X14.7 Y0 Z4|";

// Builds a table of empty lines except those in set; each index there must be below lines.
core::GlyphTable font(std::size_t lines, const std::vector<std::pair<int, std::string>>& set) {
  std::vector<std::string> text(lines);
  for (const auto& [index, line] : set) text[static_cast<std::size_t>(index)] = line;
  return core::GlyphTable(std::move(text));
}

TEST(FontVariants, DerivesVariantsOfTheListedGlyphsInTheLinesPast255) {
  const core::GlyphTable table = font(256, {{'A', kA}, {'B', kA}});
  const core::GlyphTable varied =
      withDerivedVariants(table, {{'A', 'C'}, 3, 0.5, 1});  // 'C' has no glyph
  // 256 base lines plus three variants of 256 lines each.
  ASSERT_EQ(varied.lineCount(), 1024u);
  EXPECT_EQ(varied.line('A'), kA);
  const hand::GlyphVariants variants(varied);
  const auto lines = variants.linesOf('A');
  ASSERT_EQ(lines.size(), 4u);
  const auto structure = hand::shapeOf(core::ParsedGlyph(kA)).structure;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A variant may move points but must keep the structure of the glyph it comes from.
    EXPECT_EQ(hand::shapeOf(core::ParsedGlyph(varied.line(lines[i]))).structure, structure);
    EXPECT_NE(varied.line(lines[i]), kA);
  }
  EXPECT_NE(varied.line(lines[1]), varied.line(lines[2]));
  EXPECT_EQ(variants.linesOf('B').size(), 1u);  // not listed
  EXPECT_EQ(variants.linesOf('C').size(), 1u);
  // Leaving out 'C' changes nothing, and the same seed gives the same text again.
  EXPECT_EQ(withDerivedVariants(table, {{'A'}, 3, 0.5, 1}).text(), varied.text());
}

TEST(FontVariants, CopiesTheVariantsDrawnInAnotherFont) {
  const core::GlyphTable table = font(256, {{'A', kA}});
  const core::GlyphTable drawn =
      font(768, {{'A', "other"}, {256 + 'A', "drawn 2"}, {512 + 'B', "drawn 3"}});
  const core::GlyphTable merged = withCopiedVariants(table, drawn);
  ASSERT_EQ(merged.lineCount(), 768u);
  EXPECT_EQ(merged.line('A'), kA);  // the first 256 lines are the font's own
  EXPECT_EQ(merged.line(256 + 'A'), "drawn 2");
  EXPECT_EQ(merged.line(512 + 'B'), "drawn 3");
}

}  // namespace
}  // namespace fontmaking
