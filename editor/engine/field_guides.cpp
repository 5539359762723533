#include "editor/engine/field_guides.h"

#include "core/number_text.h"

namespace editor {
namespace {

std::optional<int> row(std::optional<double> y) {
  if (!y) return std::nullopt;
  return core::roundHalfEven(200 - *y * 10);
}

}  // namespace

FieldGuides fieldGuides(const FontMetrics& metrics, std::optional<double> advance) {
  FieldGuides guides;
  guides.capHeightRow = row(metrics.capHeight);
  guides.xHeightRow = row(metrics.xHeight);
  if (advance) guides.advanceColumn = core::roundHalfEven(*advance * 10);
  return guides;
}

}  // namespace editor
