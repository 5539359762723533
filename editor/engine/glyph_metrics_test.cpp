/*
 * Pins what measuring a glyph line yields and the pixel rows and columns the field's guides take
 * from it. The first tests feed literal glyph lines to the ink, advance, font height and trailing
 * travel functions. The later ones hand finished measurements to fieldGuides, so measuring and
 * mapping are checked apart.
 */
#include "editor/engine/glyph_metrics.h"

#include <gtest/gtest.h>

#include "editor/engine/field_guides.h"

namespace editor {
namespace {

// The ink is one vertical line, so left equals right; the last travel to 6.3 widens the advance
// but not the ink.
TEST(GlyphMetricsTest, InkBoundsAndAdvance) {
  const std::string imported = "G0 X1.4 Y0 Z4|G1 Z0|G1 X1.4 Y14.7|G0 Z4|G0 X6.3 Y0 Z4|";
  const auto ink = inkBounds(imported);
  ASSERT_TRUE(ink);
  EXPECT_DOUBLE_EQ(ink->left, 1.4);
  EXPECT_DOUBLE_EQ(ink->right, 1.4);
  EXPECT_DOUBLE_EQ(ink->bottom, 0);
  EXPECT_DOUBLE_EQ(ink->top, 14.7);
  EXPECT_EQ(glyphAdvance(imported), 6.3);      // the travel counts for the writer
  EXPECT_FALSE(inkBounds("G0 X11.2 Y0 Z4|"));  // a space: travel only
  EXPECT_EQ(glyphAdvance("G0 X11.2 Y0 Z4|"), 11.2);
  EXPECT_FALSE(glyphAdvance(""));
}

TEST(GlyphMetricsTest, FontHeightsComeFromItsOwnLetters) {
  std::vector<std::string> lines(256);
  lines['I'] = "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y21|G0 Z4|";
  lines['u'] = "G0 X1 Y14 Z4|G1 Z0|G1 X1 Y0|G1 X5 Y0|G1 X5 Y14|G0 Z4|";
  lines['x'] = "undefined";  // not a glyph: the next candidate counts
  FontMetrics metrics = measureFont(core::GlyphTable(lines));
  EXPECT_EQ(metrics.capHeight, 21);
  EXPECT_EQ(metrics.xHeight, 14);
  // H ranks before I, so its 20 replaces the 21: the order of the letters decides, not the greater
  // height.
  lines['H'] = "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y20|G0 Z4|";
  metrics = measureFont(core::GlyphTable(lines));
  EXPECT_EQ(metrics.capHeight, 20);
  metrics = measureFont(core::GlyphTable());
  EXPECT_FALSE(metrics.capHeight);
  EXPECT_FALSE(metrics.xHeight);
}

TEST(GlyphMetricsTest, TrailingTravelRepeatsTheLeftMarginOnTheRight) {
  struct Case {
    const char* name;
    const char* code;
    const char* result;
  };
  // In the first case the appended X is 7 + 2 = 9. Ink starting at -1 counts as margin 0, which
  // leaves the right edge at 3. A code without a closing bar gets one before the travel.
  const Case cases[] = {
      {"drawn stroke", "G0 X2 Y1 Z4|G1 Z0|G1 X2 Y1|G1 X7 Y9|G0 Z4|",
       "G0 X2 Y1 Z4|G1 Z0|G1 X2 Y1|G1 X7 Y9|G0 Z4|G0 X9 Y0 Z4|"},
      {"ink left of the origin adds no margin", "G0 X-1 Y0 Z4|G1 Z0|G1 X3 Y0|G0 Z4|",
       "G0 X-1 Y0 Z4|G1 Z0|G1 X3 Y0|G0 Z4|G0 X3 Y0 Z4|"},
      {"already ends with its travel", "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y9|G0 Z4|G0 X2 Y0 Z4|",
       "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y9|G0 Z4|G0 X2 Y0 Z4|"},
      {"no closing bar", "G0 X1 Y0 Z4|G1 Z0|G1 X2 Y0", "G0 X1 Y0 Z4|G1 Z0|G1 X2 Y0|G0 X3 Y0 Z4|"},
      {"no ink", "G0 X1 Y0 Z4|", "G0 X1 Y0 Z4|"},
      {"typed text", "x", "x"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(withTrailingTravel(c.code), c.result);
  }
}

TEST(GlyphMetricsTest, GuidesSitWhereTheCaptureMapsGlyphUnits) {
  // The default mapping puts the origin at column 0, row 200, with rows growing downwards: 14.7
  // units up is 200 - 147 = 53.
  const FieldMapping home;
  const FieldGrid noGrid;
  const FieldGuides guides =
      fieldGuides(FontMetrics{14.7, 9.8}, 15.4, home, noGrid, nullptr, std::nullopt);
  EXPECT_EQ(guides.baselineRow, 200);
  EXPECT_EQ(guides.capHeightRow, 53);
  EXPECT_EQ(guides.xHeightRow, 102);
  EXPECT_EQ(guides.advanceColumn, 154);
  EXPECT_EQ(guides.gridSpacing, 0);
  EXPECT_EQ(fieldGuides(FontMetrics{}, std::nullopt, home, noGrid, nullptr, std::nullopt),
            FieldGuides{});

  // Zoomed in four times about the origin shifted right and down: the same lines, farther apart.
  const FieldMapping zoomed{4, 30, 300};
  // A unit now spans 40 pixels: 14.7 x 40 = 588. The cap height row turns negative and is reported
  // uncut.
  const FieldGuides far =
      fieldGuides(FontMetrics{14.7, 9.8}, 15.4, zoomed, noGrid, nullptr, std::nullopt);
  EXPECT_EQ(far.baselineRow, 300);
  EXPECT_EQ(far.capHeightRow, 300 - 588);
  EXPECT_EQ(far.advanceColumn, 30 + 616);
  EXPECT_EQ(far.zoomPercent, 400);
}

// The grid shows only once its lines are far enough apart; the edited outline's points show with
// the stroke starts apart and the selected one marked.
TEST(GlyphMetricsTest, GridAndPointsShowWhereTheMappingPutsThem) {
  struct Case {
    double zoom;
    double step;
    double spacing;
  };
  // The spacing is step x 10 x zoom: 0.5 at zoom 1 gives 5 pixels, too close, so 0; 0.1 at zoom 8
  // gives 8 and shows.
  const Case cases[] = {{1, 0.1, 0}, {1, 0.5, 0}, {1, 1, 10}, {2, 0.5, 10}, {8, 0.1, 8}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zoom << " " << c.step);
    const FieldGuides guides = fieldGuides({}, std::nullopt, FieldMapping{c.zoom, 0, 200},
                                           FieldGrid{c.step, false}, nullptr, std::nullopt);
    EXPECT_DOUBLE_EQ(guides.gridSpacing, c.spacing);
  }
  const GlyphOutline outline = readOutline("G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G1 X3 Y0|G0 Z4|");
  // Index 2 counts the stroke's start as 0, so it names the last point, (3, 0), at row 200.
  const FieldGuides guides =
      fieldGuides({}, std::nullopt, FieldMapping{}, FieldGrid{}, &outline, PointRef{0, 2});
  EXPECT_EQ(guides.strokeStarts, (std::vector<Pixel>{{10, 180}}));
  EXPECT_EQ(guides.points, (std::vector<Pixel>{{30, 180}, {30, 200}}));
  EXPECT_EQ(guides.selectedPoint, (Pixel{30, 200}));
}

}  // namespace
}  // namespace editor
