#include "editor/engine/field_grid.h"

#include <cmath>

namespace editor {

double FieldGrid::snapped(double value, bool bypass) const {
  if (!snap || bypass || step <= 0) return value;
  // Counted in whole steps, so 0.1 steps give 0.3 and not 0.30000000000000004.
  const double steps = std::nearbyint(value / step);
  const double inverse = std::nearbyint(1 / step);
  return std::fabs(inverse * step - 1) < 1e-12 ? steps / inverse : steps * step;
}

}  // namespace editor
