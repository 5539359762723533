#include "hand/glyph_variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hand {
namespace {

core::GlyphTable tableWith(std::size_t lines, const std::vector<std::pair<int, std::string>>& set) {
  std::vector<std::string> text(lines);
  for (const auto& [index, line] : set) text[static_cast<std::size_t>(index)] = line;
  return core::GlyphTable(std::move(text));
}

constexpr const char* kGood = "G0 X1 Y1 Z4|G1 Z0|G1 X5 Y5|G0 Z4|";

TEST(GlyphVariants, LinesPast255AreVariantsOfTheirCode) {
  const auto table = tableWith(
      1024, {{65, kGood}, {256 + 65, kGood}, {768 + 65, kGood}, {66, kGood}, {512 + 67, kGood}});
  const GlyphVariants variants(table);
  EXPECT_EQ(std::vector<int>(variants.linesOf(65).begin(), variants.linesOf(65).end()),
            (std::vector<int>{65, 321, 833}));  // variant 3 (line 577) is empty: none
  EXPECT_EQ(variants.linesOf(66).size(), 1u);
  // A code whose own line is empty is drawn by the variants it has.
  EXPECT_EQ(std::vector<int>(variants.linesOf(67).begin(), variants.linesOf(67).end()),
            (std::vector<int>{579}));
  // Nothing at all: its own (empty) line, as without variants.
  EXPECT_EQ(variants.linesOf(68)[0], 68);
  EXPECT_TRUE(variants.damaged().empty());
  // A font of 256 lines has no variants.
  EXPECT_EQ(GlyphVariants(tableWith(256, {{65, kGood}})).linesOf(65).size(), 1u);
}

TEST(GlyphVariants, DamagedVariantsAreLeftOutAndNamed) {
  const struct {
    const char* line;
    bool damaged;
  } cases[] = {
      {kGood, false},
      {"g0 x1 y1 z4|g1 z0|g1 x2 y2|", false},
      {"G0 X1 Y1 Z4|G1 Z0|G1 X5", true},             // cut short
      {"G0 X1 Y1 Z4|G1 Z0||G1 X5 Y5|G0 Z4|", true},  // the walk would end half-way
      {"|G0 X1 Y1 Z4|", true},
      {"M5 S0|", true},  // no G at all
  };
  for (const auto& test : cases) {
    const GlyphVariants variants(tableWith(512, {{97, kGood}, {256 + 97, test.line}}));
    EXPECT_EQ(variants.linesOf(97).size(), test.damaged ? 1u : 2u) << test.line;
    ASSERT_EQ(variants.damaged().size(), test.damaged ? 1u : 0u) << test.line;
    EXPECT_EQ(variantLineProblem(test.line).empty(), !test.damaged) << test.line;
    if (test.damaged) {
      EXPECT_EQ(variants.damaged()[0].line, 353);
      EXPECT_EQ(variants.damaged()[0].code, 97);
      EXPECT_EQ(variants.damaged()[0].variant, 2);
      EXPECT_FALSE(variants.damaged()[0].reason.empty());
    }
  }
  // Variant 1, the character's own line, is the writer's as it always was: never left out.
  EXPECT_EQ(GlyphVariants(tableWith(256, {{97, "G1 X5"}})).damaged().size(), 0u);
}

TEST(GlyphShape, SameStructureDiffersOnlyInNumbers) {
  const auto shape = [](const char* line) { return shapeOf(core::ParsedGlyph(line)); };
  const GlyphShape base = shape(kGood);
  EXPECT_EQ(shape("G0 X1.5 Y0.7 Z4|G1 Z0|G1 X4 Y6|G0 Z4|").structure, base.structure);
  for (const char* other : {
           "G0 X1 Y1 Z4|G1 Z0|G1 X5 Y5|",                 // one command fewer
           "G0 X1 Y1 Z4|G1 Z0|G0 X5 Y5 Z4|G0 Z4|",        // a pen word more
           "G0 X1 Y1 Z4|G1 Z0|G1 X5|G0 Z4|",              // a coordinate fewer
           "G0 X1 Y1 Z4|G1 Z0|G1 X5 Y5|G0 Z4|G1 X0 Y0|",  // a command more
       }) {
    EXPECT_NE(shape(other).structure, base.structure) << other;
  }
  // One point per command that sets a coordinate; a coordinate not set is NaN.
  const GlyphShape partial = shape("G0 X1 Y2 Z4|G1 Z0|G1 X5|G0 Z4|");
  ASSERT_EQ(partial.points->size(), 2u);
  EXPECT_EQ((*partial.points)[0], (Point{1, 2}));
  EXPECT_EQ((*partial.points)[1].x, 5);
  EXPECT_TRUE(std::isnan((*partial.points)[1].y));
}

}  // namespace
}  // namespace hand
