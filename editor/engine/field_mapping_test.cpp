#include "editor/engine/field_mapping.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "editor/engine/drawing_field.h"
#include "editor/engine/test_fakes.h"

namespace editor {
namespace {

using testing::RecordingCommands;
using testing::RecordingFieldListener;
using testing::RecordingSurface;

struct View {
  double zoom;
  double originX;
  double originY;
};

// The views a font maker works in: home, zoomed in and out about a point, panned so that negative
// X and the space under the descender show.
const View kViews[] = {{1, 0, 200},     {2, 0, 200},      {4, 120, 330},  {0.5, 200, 100},
                       {3.2, -37, 411}, {16, -640, 1000}, {1.25, 90, 260}};

// A point captured at a pixel is stored at the glyph units under the cursor, and the stored point
// is drawn in blue (size 10), in red (the drawing) and as a point handle on that same pixel.
TEST(FieldMappingTest, CaptureAndRedrawShareOneMappingAtEveryZoomAndPan) {
  const Pixel pixels[] = {{0, 0}, {123, 57}, {409, 421}, {7, 203}, {200, 200}};
  for (const View& view : kViews) {
    for (const Pixel& at : pixels) {
      SCOPED_TRACE(::testing::Message() << "zoom " << view.zoom << " origin " << view.originX << ","
                                        << view.originY << " pixel " << at.x << "," << at.y);
      RecordingSurface surface;
      RecordingCommands commands;
      RecordingFieldListener listener;
      DrawingField field(surface, commands, listener);
      field.mapping() = {view.zoom, view.originX, view.originY};
      field.setSizeEntry(core::Value(10));

      field.capture().move(at.x, at.y, 0);
      field.capture().press(MouseButton::Left, at.x, at.y, kLeftButton);
      field.capture().release(at.x, at.y, 0);
      const std::string travel = commands.commands.front();
      const double x = field.mapping().glyphX(at.x);
      const double y = field.mapping().glyphY(at.y);
      EXPECT_EQ(travel, "G0 X" + core::formatReal(x) + " Y" + core::formatReal(y) + " Z4");

      // The stored command, read back through the redraw, lands on the captured pixel.
      surface.fill(kBackground);
      field.drawStoredCommand(travel);
      field.drawStoredCommand("G1 Z0");
      ASSERT_FALSE(surface.strokes.empty());
      EXPECT_EQ(surface.strokes.back().to, at);

      surface.fill(kBackground);
      field.drawStoredGlyph(travel + "|G1 Z0|G0 Z4|");
      ASSERT_FALSE(surface.strokes.empty());
      EXPECT_EQ(surface.strokes.back().to, at);
      EXPECT_EQ(field.mapping().pixel(x, y), at);
    }
  }
}

TEST(FieldMappingTest, ZoomingAboutAPixelKeepsThePointUnderIt) {
  for (const View& view : kViews) {
    FieldMapping mapping{view.zoom, view.originX, view.originY};
    const double x = mapping.glyphX(150);
    const double y = mapping.glyphY(90);
    mapping.zoomAbout(1.25, 150, 90);
    EXPECT_NEAR(mapping.glyphX(150), x, 1e-9);
    EXPECT_NEAR(mapping.glyphY(90), y, 1e-9);
  }
  FieldMapping mapping;
  mapping.zoomAbout(1e9, 0, 0);
  EXPECT_EQ(mapping.zoom, FieldMapping::kLargestZoom);
  mapping.zoomAbout(1e-9, 0, 0);
  EXPECT_EQ(mapping.zoom, FieldMapping::kSmallestZoom);
}

TEST(FieldMappingTest, FarPointsAreHeldWithinTheLineDrawingsRange) {
  const FieldMapping home;
  EXPECT_EQ(home.pixel(1e12, -1e12), (Pixel{32767, 32767}));
  EXPECT_EQ(home.pixel(-1e12, 1e12), (Pixel{-32768, -32768}));
}

}  // namespace
}  // namespace editor
