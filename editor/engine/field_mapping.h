#pragma once

#include <cstdint>

#include "editor/engine/surface.h"

namespace editor {

// How the drawing surface shows glyph units, the one mapping that the capture, the redraw, the
// guides and the point editing share: pixels per unit and the pixel where glyph 0, 0 lies. At
// zoom 1 with the origin at column 0, row 200, ten pixels are one unit, as the field has always
// recorded them.
struct FieldMapping {
  static constexpr double kUnitPixels = 10;
  static constexpr double kHomeOriginRow = 200;
  static constexpr double kSmallestZoom = 0.25;
  static constexpr double kLargestZoom = 64;

  double zoom = 1;
  double originX = 0;               // the column of glyph X 0
  double originY = kHomeOriginRow;  // the row of glyph Y 0

  double pixelsPerUnit() const { return kUnitPixels * zoom; }
  double glyphX(double column) const { return (column - originX) / pixelsPerUnit(); }
  double glyphY(double row) const { return (originY - row) / pixelsPerUnit(); }
  double column(double x) const { return originX + x * pixelsPerUnit(); }
  double row(double y) const { return originY - y * pixelsPerUnit(); }
  // The pixel nearest to the glyph point, held within the line drawing's range.
  Pixel pixel(double x, double y) const;

  // The mapping that shows the glyph box from left to right and bottom to top whole in a field
  // of width x height pixels, centred with some room around it.
  static FieldMapping fitting(double left, double right, double bottom, double top, int width,
                              int height);

  // The zoom multiplied by factor (kept between the smallest and the largest), the glyph point
  // under the pixel staying where it is.
  void zoomAbout(double factor, double column, double row);
  void panBy(double columns, double rows) {
    originX += columns;
    originY += rows;
  }
  bool operator==(const FieldMapping&) const = default;
};

// A coordinate the line drawing can take: rounded half to even and held within 16 bits.
std::int16_t pixelCoordinate(double value);

}  // namespace editor
