#include "writer/engine/output_line_builder.h"

#include <cmath>

#include "core/compare_values.h"
#include "core/fill_template.h"
#include "core/match_mask.h"
#include "core/text_cutting.h"

namespace writer {

namespace {

// A coordinate that is not a finite number (a font size such as "1e400") is on no canvas; a
// machine must never read "inf" or "nan".
bool isFinitePoint(const core::Value& x, const core::Value& y) {
  return std::isfinite(x.toReal()) && std::isfinite(y.toReal());
}

bool hasWord(const std::vector<std::string>& fields, const char* mask) {
  for (const std::string& field : fields) {
    if (core::matchMask(field, mask, true)) return true;
  }
  return false;
}

// The glyph code's own forms, written through the same transform as every glyph command.
constexpr std::string_view kRaisePen = "G0 Z4";
constexpr std::string_view kTravelHere = "G0 X Y Z4";  // X and Y take the current point
constexpr std::string_view kLowerPen = "G1 Z0";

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
  const auto fields = core::splitFields(command, ' ', 0, 5);
  if (!fields) return;
  if (!pointIsOnCanvas()) {
    // The pen goes up where it is, so no later move starts with the pen down.
    if (machinePen_ == core::PenState::Lowered) appendLine(kRaisePen);
    return;
  }
  const bool glyphPenDown = layout_.penState() == core::PenState::Lowered;
  if (glyphPenDown && machinePen_ == core::PenState::Raised && !hasWord(*fields, "*Z0*") &&
      (hasWord(*fields, "*X*") || hasWord(*fields, "*Y*"))) {
    // A stroke comes back onto the canvas: the part beyond the edge is not drawn.
    appendLine(kTravelHere);
    appendLine(kLowerPen);
    preview_.moveTo(layout_.absX(), layout_.absY());
    return;
  }
  appendLine(*fields);
  if (glyphPenDown) {
    preview_.lineTo(layout_.absX(), layout_.absY());
  } else {
    preview_.moveTo(layout_.absX(), layout_.absY());
  }
}

void OutputLineBuilder::appendLine(std::string_view command) {
  appendLine(*core::splitFields(command, ' ', 0, 5));
}

void OutputLineBuilder::appendLine(const std::vector<std::string>& fields) {
  std::string line;
  PlotStep step;
  bool lowers = false;
  bool raises = false;
  for (const std::string& field : fields) {
    if (core::matchMask(field, "*G*", true))
      line += core::fillTemplate("%1  ", {core::Value(field)});
    if (core::matchMask(field, "*X*", true)) {
      line += core::fillTemplate("X%1 ", {layout_.absX()});
      step.x = layout_.absX().toReal();
    }
    if (core::matchMask(field, "*Y*", true)) {
      line += core::fillTemplate("Y%1 ", {layout_.absY()});
      step.y = layout_.absY().toReal();
    }
    if (core::matchMask(field, "*Z0*", true)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penDown())});
      lowers = true;
    }
    if (core::matchMask(field, "*Z4*", true)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penUp())});
      raises = true;
    }
  }
  // As the glyph reader does: a pen-down word wins over a pen-up word in the same command.
  if (lowers) {
    machinePen_ = core::PenState::Lowered;
    step.pen = PlotStep::Pen::Lowered;
  } else if (raises) {
    machinePen_ = core::PenState::Raised;
    step.pen = PlotStep::Pen::Raised;
  }
  output_.append(std::move(line), step);
}

}  // namespace writer
