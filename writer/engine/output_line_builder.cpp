#include "writer/engine/output_line_builder.h"

#include <cmath>

#include "core/text_rules.h"

namespace writer {

namespace {

// A coordinate that is not a finite number (a font size such as "1e400") is on no canvas; a
// machine must never read "inf" or "nan".
bool isFinitePoint(const core::Value& x, const core::Value& y) {
  return std::isfinite(x.toReal()) && std::isfinite(y.toReal());
}

}  // namespace

bool OutputLineBuilder::pointIsOnCanvas() {
  using core::Relation;
  if (!isFinitePoint(layout_.absX(), layout_.absY())) return false;
  if (core::compareValues(layout_.absX(), settings_.canvasWidth(), Relation::GreaterOrEqual)) {
    return false;
  }
  if (core::compareValues(layout_.absY(), settings_.canvasHeight(), Relation::Greater)) {
    return false;
  }
  return !core::compareValues(layout_.absY(), core::Value("0"), Relation::Less);
}

void OutputLineBuilder::addCommand(std::string_view command) {
  if (!pointIsOnCanvas()) return;
  const auto fields = core::splitFields(command, ' ', 0, 5);
  if (!fields) return;
  std::string line;
  for (const std::string& field : *fields) {
    if (core::matchMask(field, "*G*", true))
      line += core::fillTemplate("%1  ", {core::Value(field)});
    if (core::matchMask(field, "*X*", true)) line += core::fillTemplate("X%1 ", {layout_.absX()});
    if (core::matchMask(field, "*Y*", true)) line += core::fillTemplate("Y%1 ", {layout_.absY()});
    if (core::matchMask(field, "*Z0*", true)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penDown())});
    }
    if (core::matchMask(field, "*Z4*", true)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penUp())});
    }
  }
  output_.append(std::move(line));
}

}  // namespace writer
