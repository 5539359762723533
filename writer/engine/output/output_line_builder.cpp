#include "writer/engine/output/output_line_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/compare_values.h"
#include "core/fill_template.h"
#include "core/match_mask.h"
#include "core/number_text.h"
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

const core::Value kZero(0.0);

// A line's pieces are a few bytes each: copied without a call to memcpy for each, by
// overlapping words (or bytes) that stay inside the piece.
inline char* copyPiece(char* out, std::string_view piece) {
  const std::size_t size = piece.size();
  const char* from = piece.data();
  if (size > 16) {
    std::memcpy(out, from, size);
  } else if (size >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    out[0] = from[0];
    out[size / 2] = from[size / 2];
    out[size - 1] = from[size - 1];
  }
  return out + size;
}

// The glyph code's own forms, written through the same transform as every glyph command.
constexpr std::string_view kRaisePen = "G0 Z4";
constexpr std::string_view kTravelHere = "G0 X Y Z4";  // X and Y take the current point
constexpr std::string_view kLowerPen = "G1 Z0";
constexpr std::string_view kDrawHere = "G1 X Y";  // X and Y take the current point

// The same forms parsed once.
struct ParsedForms {
  core::ParsedGlyph glyph{std::string(kRaisePen) + "|" + std::string(kTravelHere) + "|" +
                          std::string(kLowerPen) + "|" + std::string(kDrawHere) + "|"};
  const core::ParsedCommand& raisePen = glyph.commands()[0];
  const core::ParsedCommand& travelHere = glyph.commands()[1];
  const core::ParsedCommand& lowerPen = glyph.commands()[2];
  const core::ParsedCommand& drawHere = glyph.commands()[3];
};
const ParsedForms& parsedForms() {
  static const ParsedForms kForms;
  return kForms;
}

}  // namespace

bool OutputLineBuilder::pointIsOnCanvas() {
  const core::Value& width = settings_.canvasWidth();
  const core::Value& height = settings_.canvasHeight();
  if (!layout_.xIsReal() || !layout_.yIsReal() || width.kind() != core::Value::Kind::Real ||
      height.kind() != core::Value::Kind::Real) {
    return valuesAreOnCanvas(width, height);
  }
  // The comparisons of the values, on the reals themselves, as at nearly every command.
  const double x = layout_.realX();
  const double y = layout_.realY();
  return std::isfinite(x) && std::isfinite(y) && !(x >= width.toReal()) && !(y > height.toReal()) &&
         !(y < 0.0);
}

bool OutputLineBuilder::valuesAreOnCanvas(const core::Value& width, const core::Value& height) {
  using core::Relation;
  if (!isFinitePoint(layout_.absX(), layout_.absY())) return false;
  if (core::compareValues(layout_.absX(), width, Relation::GreaterOrEqual)) return false;
  if (core::compareValues(layout_.absY(), height, Relation::Greater)) return false;
  return !core::compareValues(layout_.absY(), kZero, Relation::Less);
}

void OutputLineBuilder::addCommand(std::string_view command) {
  const auto fields = core::splitFields(command, ' ', 0, 5);
  if (!fields) return;
  const PlotPoint before = std::exchange(current_, {layout_.realX(), layout_.realY()});
  if (layout_.joinedWriting() && joinsStrokes(false, before)) return;
  if (smoothing_ && target_ == &output_ && smooths(command, before)) return;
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
    drawOnPreview(false);
    return;
  }
  appendLine(*fields);
  drawOnPreview(glyphPenDown);
}

void OutputLineBuilder::drawOnPreview(bool penDown) {
  if (target_ == &held_) {
    // Held lines move the preview's pen when they are released.
    heldPenMove_ = PlotPoint{layout_.realX(), layout_.realY()};
    return;
  }
  if (penDown && layout_.realX() < 0) inkLeftOfCanvas_ = true;
  if (!preview_.showsStrokes()) return;
  if (penDown) {
    preview_.lineTo(layout_.realX(), layout_.realY());
  } else {
    preview_.moveTo(layout_.realX(), layout_.realY());
  }
}

// The same steps as for the text, with the masks' answers worked out once.
void OutputLineBuilder::addCommand(const core::ParsedCommand& command) {
  if (!command.hasFields) return;
  const PlotPoint before = std::exchange(current_, {layout_.realX(), layout_.realY()});
  if (layout_.joinedWriting() && joinsStrokes(true, before)) return;
  if (smoothing_ && target_ == &output_ && smooths(command.text, before)) return;
  if (!pointIsOnCanvas()) {
    if (machinePen_ == core::PenState::Lowered) appendLine(parsedForms().raisePen);
    return;
  }
  const bool glyphPenDown = layout_.penState() == core::PenState::Lowered;
  if (glyphPenDown && machinePen_ == core::PenState::Raised && !command.hasPenDownWord &&
      command.hasCoordinate) {
    appendLine(parsedForms().travelHere);
    appendLine(parsedForms().lowerPen);
    drawOnPreview(false);
    return;
  }
  appendLine(command);
  drawOnPreview(glyphPenDown);
}

bool OutputLineBuilder::joinsStrokes(bool parsed, PlotPoint before) {
  const core::PenState glyphPenBefore = std::exchange(glyphPen_, layout_.penState());
  if (target_ != &held_) {
    // A stroke drawn on the paper ends: its exit is the point it reached.
    if (glyphPenBefore == core::PenState::Lowered && glyphPen_ == core::PenState::Raised &&
        machinePen_ == core::PenState::Lowered) {
      exit_ = before;
      penWrittenAtExit_ = penWritten_;
      target_ = &held_;
    }
    return false;
  }
  if (glyphPen_ == core::PenState::Raised) return false;  // the pen is carried on: held too
  if (!layout_.atJoin() || !pointIsOnCanvas()) {
    releasePendingLines();
    return false;
  }
  held_.clear();
  heldPenMove_.reset();
  target_ = &output_;
  machinePen_ = core::PenState::Lowered;
  penWritten_ = penWrittenAtExit_;
  layout_.joinAt(exit_.x, exit_.y);
  current_ = {layout_.realX(), layout_.realY()};
  // The preview's pen stayed where the stroke's last written line left it.
  if (current_ == exit_) return true;
  // Without the hand the letters meet within the tolerance: the pen draws the rest.
  if (smoothing_ && smoother_.active()) {
    smoother_.add(current_, curve_);
    writeCurve();
  } else if (parsed) {
    appendLine(parsedForms().drawHere);
    drawOnPreview(true);
  } else {
    appendLine(kDrawHere);
    drawOnPreview(true);
  }
  return true;
}

void OutputLineBuilder::releasePendingLines() {
  const bool holding = target_ == &held_;
  target_ = &output_;
  finishCurve();
  if (!holding) return;
  const std::vector<PlotStep> steps = held_.unsavedSteps();
  for (std::size_t i = 0; i < steps.size(); ++i) output_.append(held_.line(i), steps[i]);
  held_.clear();
  if (heldPenMove_ && preview_.showsStrokes()) preview_.moveTo(heldPenMove_->x, heldPenMove_->y);
  heldPenMove_.reset();
}

namespace {

// "G1" and one or two plain coordinate words ("X12.5", "Y-3"): a move that draws and nothing
// else, which a curve may replace.
bool isPlainDrawingMove(std::string_view command) {
  if (!command.starts_with("G1 ")) return false;
  std::string_view rest = command.substr(3);
  int words = 0;
  while (true) {
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    if (word.size() < 2 || (word[0] != 'X' && word[0] != 'Y') ||
        word.find_first_not_of("-.0123456789", 1) != std::string_view::npos || ++words > 2) {
      return false;
    }
    if (space == std::string_view::npos) return true;
    rest = rest.substr(space + 1);
  }
}

}  // namespace

bool OutputLineBuilder::smooths(std::string_view command, PlotPoint before) {
  if (machinePen_ != core::PenState::Lowered || layout_.penState() != core::PenState::Lowered ||
      !isPlainDrawingMove(command) || !pointIsOnCanvas()) {
    finishCurve();
    return false;
  }
  if (!smoother_.active()) smoother_.begin(before);
  smoother_.add(current_, curve_);
  writeCurve();
  return true;
}

void OutputLineBuilder::finishCurve() {
  if (!smoother_.active()) return;
  smoother_.finish(curve_);
  writeCurve();
}

void OutputLineBuilder::writeCurve() {
  // A curve between two points on the canvas may bulge past its edge: held at the edge that the
  // canvas test reads, as the hand holds its points, so no piece of it leaves the canvas.
  const double width = settings_.canvasWidth().toReal();
  const double height = settings_.canvasHeight().toReal();
  for (PlotPoint point : curve_) {
    if (!(point.x < width)) point.x = std::floor(std::nextafter(width, 0.0) * 1000) / 1000;
    point.y = std::fmin(std::fmax(point.y, 0.0), height);
    target_->appendWritten([&](core::TextBuffer& text, PlotStep& step) {
      char* out = text.room(4 + 2 * (core::kLongestRealText + 2));
      out = copyPiece(out, "G1  ");
      *out++ = 'X';
      out = numberTexts_.write(out, point.x);
      *out++ = ' ';
      *out++ = 'Y';
      out = numberTexts_.write(out, point.y);
      *out++ = ' ';
      text.grownTo(out);
      step.x = point.x;
      step.y = point.y;
    });
    if (point.x < 0) inkLeftOfCanvas_ = true;
    if (preview_.showsStrokes()) preview_.lineTo(point.x, point.y);
  }
  curve_.clear();
}

void OutputLineBuilder::appendLine(const core::ParsedCommand& command) {
  target_->appendWritten([&](core::TextBuffer& text, PlotStep& step) {
    char* out = text.room(longestLine(command));
    bool lowers = false;
    bool raises = false;
    for (const core::ParsedField& field : command.fields) {
      if (field.g) out = copyPiece(out, field.gPiece);
      if (field.x) {
        *out++ = 'X';
        out = writeCoordinate(out, layout_.xIsReal(), layout_.realX());
        *out++ = ' ';
        step.x = layout_.realX();
      }
      if (field.y) {
        *out++ = 'Y';
        out = writeCoordinate(out, layout_.yIsReal(), layout_.realY());
        *out++ = ' ';
        step.y = layout_.realY();
      }
      if (field.z0 && !omits(core::PenState::Lowered)) {
        out = copyPiece(out, penCodes_.penDownPiece());
        lowers = true;
      }
      if (field.z4 && !omits(core::PenState::Raised)) {
        out = copyPiece(out, penCodes_.penUpPiece());
        raises = true;
      }
    }
    text.grownTo(out);
    notePenChange(lowers, raises, step);
  });
}

// A coordinate is the integer 0 or a real (LineLayout), so its text has room in that of a real.
std::size_t OutputLineBuilder::longestLine(const core::ParsedCommand& command) const {
  return command.gBytes +
         static_cast<std::size_t>(command.coordinates) * (core::kLongestRealText + 2) +
         static_cast<std::size_t>(command.penDownCodes) * penCodes_.penDownPiece().size() +
         static_cast<std::size_t>(command.penUpCodes) * penCodes_.penUpPiece().size();
}

char* OutputLineBuilder::writeCoordinate(char* out, bool isReal, double real) {
  if (isReal) return numberTexts_.write(out, real);
  *out = '0';  // the integer 0 of a coordinate not placed yet
  return out + 1;
}

// The lines before already leave the pen so, and the user asked for no repeated pen code (a
// servo's code with its dwell costs time at every travel).
bool OutputLineBuilder::omits(core::PenState wanted) const {
  return penCodes_.omitRepeated() && penWritten_ && machinePen_ == wanted;
}

// As the glyph reader does: a pen-down word wins over a pen-up word in the same command.
void OutputLineBuilder::notePenChange(bool lowers, bool raises, PlotStep& step) {
  if (lowers || raises) penWritten_ = true;
  if (lowers) {
    machinePen_ = core::PenState::Lowered;
    step.pen = PlotStep::Pen::Lowered;
  } else if (raises) {
    machinePen_ = core::PenState::Raised;
    step.pen = PlotStep::Pen::Raised;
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
    if (core::matchMask(field, "*Z0*", true) && !omits(core::PenState::Lowered)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penDown())});
      lowers = true;
    }
    if (core::matchMask(field, "*Z4*", true) && !omits(core::PenState::Raised)) {
      line += core::fillTemplate("%1 ", {core::Value(penCodes_.penUp())});
      raises = true;
    }
  }
  notePenChange(lowers, raises, step);
  target_->append(line, step);
}

}  // namespace writer
