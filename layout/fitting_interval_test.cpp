#include "layout/fitting_interval.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

// Line 0 names the font; 'A' reaches from 0 up to 21, 'g' down to -7 (a travel's Y counts too,
// as the hand moves it alike).
const core::GlyphTable kFont({"G0 X0 Y50 Z4|G1 Z0|G1 X0 Y60|", "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y21|G0 Z4|",
                              "G0 X0 Y-7 Z4|G1 Z0|G1 X5 Y9|G0 Z4|G0 X7 Y0 Z4|"});

TEST(FittingLineInterval, TakesTheFontsInkTheSizeAndTheHand) {
  EXPECT_EQ(fittingLineInterval(kFont, 1, {}), 28);
  EXPECT_EQ(fittingLineInterval(kFont, 0.4, {}), 11.2);
  EXPECT_EQ(fittingLineInterval(kFont, -2, {}), 56);  // a mirrored text is as high
  // At full strength the hand moves a point up or down by up to 5.18 units: 28 + 10.36.
  hand::HandAmounts strong;
  strong.strength = 1;
  EXPECT_EQ(fittingLineInterval(kFont, 1, strong), 38.4);
  EXPECT_EQ(fittingLineInterval(core::GlyphTable({"Empty font", "G1 Z0|"}), 1, strong), 0);
}

}  // namespace
}  // namespace layout
