#pragma once

namespace hand {

// A point or a displacement in glyph units: X to the right, Y up.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace hand
