/*
 * Derives variants of one sample letter and reads them back as shapes, checking that the structure
 * is kept and that each point stays within a bound. It also checks repeatability, dependence on
 * the seed and number, and the lines that are copied exactly or refused.
 */
#include "fontmaking/variant_derivation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/parsed_glyph.h"
#include "hand/glyph_variants.h"

namespace fontmaking {
namespace {

constexpr const char* kLetter =
    "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y10|G1 X4.5 Y14.7|G1 X8 Y10|G1 X8 Y0|G0 Z4|G0 X1 Y5 Z4|G1 Z0|"
    "G1 X8 Y5|G0 Z4|G0 X9 Y0 Z4|";

TEST(VariantDerivation, KeepsTheStructureAndMovesThePointsWithinTheBound) {
  const hand::GlyphShape source = hand::shapeOf(core::ParsedGlyph(kLetter));
  // The four aspects may all push the same way, so their bounds are added; the 0.005 used below
  // allows for rounding to two decimals.
  const double bound =
      hand::bounds::kSize + hand::bounds::kSlant + hand::bounds::kRotation + hand::bounds::kWobble;
  std::set<std::string> variants;
  for (std::uint64_t number = 1; number <= 20; ++number) {
    const std::string variant = deriveVariant(kLetter, 7, number, 1);
    EXPECT_EQ(variant, deriveVariant(kLetter, 7, number, 1));
    const hand::GlyphShape derived = hand::shapeOf(core::ParsedGlyph(variant));
    // Must come before the loop, which indexes both point lists with the source's count.
    ASSERT_EQ(derived.structure, source.structure) << variant;
    for (std::size_t i = 0; i < source.points->size(); ++i) {
      EXPECT_LE(std::abs((*derived.points)[i].x - (*source.points)[i].x), bound + 0.005);
      EXPECT_LE(std::abs((*derived.points)[i].y - (*source.points)[i].y), bound + 0.005);
    }
    variants.insert(variant);
  }
  EXPECT_EQ(variants.size(), 20u);
  EXPECT_EQ(variants.count(kLetter), 0u);
  EXPECT_NE(deriveVariant(kLetter, 8, 1, 1), deriveVariant(kLetter, 7, 1, 1));
  // Amount 0 writes the numbers back as they were.
  EXPECT_EQ(deriveVariant(kLetter, 7, 1, 0), kLetter);
}

TEST(VariantDerivation, WritesOddLinesWordForWordOrNotAtAll) {
  // Lower-case words keep their letter; other words, empty commands and a missing last bar stay.
  EXPECT_EQ(deriveVariant("g0 x1 y2 z4|M5 S0||G1 X3", 1, 1, 0), "g0 x1 y2 z4|M5 S0||G1 X3");
  // In turn: a letter inside the number, an exponent, a second minus, and an X that is not first.
  for (const char* odd : {"G1 XY5|", "G1 X1e1 Y0|", "G1 X1-2 Y0|", "G1 AX1|"}) {
    EXPECT_EQ(deriveVariant(odd, 1, 1, 1), "") << odd;
  }
}

}  // namespace
}  // namespace fontmaking
