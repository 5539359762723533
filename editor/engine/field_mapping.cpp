/*
 * Places glyph units in the pixel field by a zoom and an origin, either fitting a box or zooming
 * about a spot. Rows grow downward while y grows upward, hence the opposite signs for originX and
 * originY.
 */
#include "editor/engine/field_mapping.h"

#include <algorithm>
#include <limits>

#include "core/number_text.h"

namespace editor {

std::int16_t pixelCoordinate(double value) {
  const std::int32_t rounded = core::roundHalfEven(value);
  // Clamped before narrowing: 40000 becomes 32767 instead of wrapping to -25536.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      rounded, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

Pixel FieldMapping::pixel(double x, double y) const {
  return {pixelCoordinate(column(x)), pixelCoordinate(row(y))};
}

FieldMapping FieldMapping::fitting(double left, double right, double bottom, double top, int width,
                                   int height) {
  constexpr double kRoom = 24;  // pixels on every side
  constexpr double kSmallestBox = 1;
  // The minimum keeps a flat or empty box from dividing by zero below.
  const double boxWidth = std::max(right - left, kSmallestBox) * kUnitPixels;
  const double boxHeight = std::max(top - bottom, kSmallestBox) * kUnitPixels;
  FieldMapping mapping;
  mapping.zoom =
      std::clamp(std::min((width - 2 * kRoom) / boxWidth, (height - 2 * kRoom) / boxHeight),
                 kSmallestZoom, kLargestZoom);
  // The origins need the zoom set above, since pixelsPerUnit depends on it.
  mapping.originX = width / 2.0 - (left + right) / 2 * mapping.pixelsPerUnit();
  mapping.originY = height / 2.0 + (bottom + top) / 2 * mapping.pixelsPerUnit();
  return mapping;
}

void FieldMapping::zoomAbout(double factor, double atColumn, double atRow) {
  // Read before zoom changes, so this glyph position stays under the same pixel.
  const double x = glyphX(atColumn);
  const double y = glyphY(atRow);
  zoom = std::clamp(zoom * factor, kSmallestZoom, kLargestZoom);
  originX = atColumn - x * pixelsPerUnit();
  originY = atRow + y * pixelsPerUnit();
}

}  // namespace editor
