#pragma once

#include <array>

namespace editor {

// The grid of the drawing field in glyph units, and whether drawn and dragged points snap to it.
struct FieldGrid {
  static constexpr std::array<double, 3> kSteps{0.1, 0.5, 1};
  // The grid shows only when its lines are at least this many pixels apart.
  static constexpr double kSmallestShownSpacing = 6;

  double step = 0;  // no grid
  bool snap = false;

  // value on the nearest grid line when snapping (and not bypassed), else value itself.
  double snapped(double value, bool bypass) const;
  bool operator==(const FieldGrid&) const = default;
};

}  // namespace editor
