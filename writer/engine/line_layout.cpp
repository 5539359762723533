/*
 * Turns glyph coordinates into canvas points and decides when a line or canvas is used up. The
 * reader takes each command and calls back xUpdated and yUpdated, which add the glyph's offset and
 * the line's base. advanceCharacter must follow a glyph's commands, since it starts the next glyph
 * at the right edge they reached. checkCharacter judges by the point last placed and reports
 * through the listener.
 */
#include "writer/engine/line_layout.h"

#include "core/compare_values.h"

namespace writer {

LineLayout::LineLayout(LayoutSettings& settings, PreviewCanvas& preview, FormulaReporter& reporter,
                       LayoutListener& listener)
    : settings_(settings),
      preview_(preview),
      reporter_(reporter),
      listener_(listener),
      reader_(
          core::ReaderVariant::Writer, [this] { return settings_.fontScale(); }, *this) {}

void LineLayout::placeLine(std::string_view command) { reader_.readLine(command); }

void LineLayout::placeCommand(const core::ParsedCommand& command) {
  reader_.readParsed(command, *this);
}

void LineLayout::xUpdated() {
  x_ = reader_.currentX() + xOffset_;
  xIsReal_ = true;
  // Keeps the widest point, not the last: at offset 30, x values of 12 and then 5 leave 42 as the
  // start of the next glyph.
  if (x_ > lineRight_) lineRight_ = x_;
}

void LineLayout::yUpdated() {
  y_ = reader_.currentY() + lineBase_;
  yIsReal_ = true;
}

// The output draws the pen's moves on the preview (OutputLineBuilder).
void LineLayout::travelTo() {}

void LineLayout::drawTo() {}

void LineLayout::checkCharacter(std::string_view character) {
  const int code = character.empty() ? 0 : static_cast<unsigned char>(character[0]);
  if (code != 10 && code != 13) {
    const auto reach = evaluateOrReport(rightEdgeTest_, {x_, settings_.rightField()}, reporter_);
    if (!reach) return;
    if (core::compareValues(*reach, settings_.canvasWidth(), core::Relation::GreaterOrEqual)) {
      listener_.newLineNeeded();
    }
  }
  // lineBase_ is read after newLineNeeded(), so a new line is already counted. With an interval of
  // 20, a base of 0 sums to 20 and passes; a base of -20 sums to 0 and fills the canvas.
  const auto room =
      evaluateOrReport(roomTest_, {lineBase_, settings_.lineInterval().toReal()}, reporter_);
  if (!room) return;
  if (core::compareValues(*room, core::Value(16), core::Relation::LessOrEqual)) {
    listener_.canvasFull(*room);
  } else {
    listener_.characterAccepted();
  }
}

void LineLayout::advanceCharacter() { xOffset_ = lineRight_; }

void LineLayout::newLine() {
  lineBase_ = lineBase_ - settings_.lineInterval().toReal();
  lineRight_ = 0;
  xOffset_ = 0;
}

void LineLayout::resetLayout() {
  preview_.clear();
  lineBase_ = settings_.canvasHeight().toReal();
  lineRight_ = 0;
  xOffset_ = 0;
  listener_.outputCleared();
}

void LineLayout::nextCanvas() {
  preview_.clear();
  lineBase_ = settings_.canvasHeight().toReal();
  listener_.characterAccepted();
  // Needs the base reset above, as it subtracts from it: height 100 and interval 20 put the first
  // line at 80.
  newLine();
  listener_.outputCleared();
}

void LineLayout::canvasHeightChanged(double height) { lineBase_ = height; }

std::string LineLayout::whyNoCharacterFits() {
  // The first line of a canvas lies one line interval below its top, so its room test sums to
  // the canvas height.
  const double height = settings_.canvasHeight().toReal();
  const double width = settings_.canvasWidth().toReal();
  std::string russian;
  std::string english;
  const auto name = [&](SettingField field, const char* key, const char* inRussian,
                        const char* inEnglish) {
    const std::string setting =
        std::string(russian.empty() ? " " : ", ") + key + "=" + settings_.text(field) + " (";
    russian += setting + inRussian + ")";
    english += setting + inEnglish + ")";
  };
  // Negated so that a height that is not a number is named too; the width test below does the
  // same.
  if (!(height > 16)) {
    name(SettingField::CanvasHeight, "y", "высота холста должна быть больше 16",
         "the canvas height must be more than 16");
  }
  if (!(width > 0)) {
    name(SettingField::CanvasWidth, "x", "ширина холста должна быть больше 0",
         "the canvas width must be more than 0");
  }
  if (english.empty()) return {};
  return "На холсте нет места ни для одного знака:" + russian +
         ".\r\nThe canvas cannot take a character:" + english + ".";
}

}  // namespace writer
