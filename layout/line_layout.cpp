#include "layout/line_layout.h"

#include <cmath>
#include <utility>

#include "core/compare_values.h"

namespace layout {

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

// The line goes on as without the hand: the hand moves the ink, never the letters after it, so
// words are measured, wrapped and aligned as they are drawn.
void LineLayout::xUpdated() {
  const double lineX = reader_.currentX() + line_.origin;
  line_.last = lineX;
  if (lineX > line_.right) line_.right = lineX;
  if (handVaries()) {
    handPending_ |= 1;
    return;
  }
  x_ = shift_ == 0 ? lineX : lineX + shift_;
  xIsReal_ = true;
}

void LineLayout::yUpdated() {
  if (handVaries()) {
    handPending_ |= 2;
    return;
  }
  y_ = reader_.currentY() + lineBase_;
  yIsReal_ = true;
}

// The output draws the pen's moves on the preview (OutputLineBuilder).
void LineLayout::travelTo() {
  if (handPending_ != 0) placeByHand();
  atJoin_ = false;
}

void LineLayout::drawTo() {
  if (handPending_ != 0) placeByHand();
  atJoin_ = std::exchange(entryJoins_, false);
}

void LineLayout::joinAt(double x, double y) {
  if (!handVaries()) return;
  hand_->joinStroke({x - x_, y - y_}, {reader_.currentX(), reader_.currentY()});
  x_ = x;
  y_ = y;
}

// The hand works on the canvas (the line's alignment shift included).
void LineLayout::placeByHand() {
  const hand::Point point = hand_->place(
      {reader_.currentX(), reader_.currentY()}, {line_.origin + shift_, lineBase_},
      settings_.fontScale(), settings_.canvasWidth().toReal(), settings_.canvasHeight().toReal());
  if (handPending_ & 1) {
    x_ = point.x;
    xIsReal_ = true;
  }
  if (handPending_ & 2) {
    y_ = point.y;
    yIsReal_ = true;
  }
  handPending_ = 0;
}

namespace {

// How near the exit of one letter and the entry of the next must lie, in glyph units, to meet: the
// fonts' numbers have two decimals, and the joins of a script font are the same point.
constexpr double kJoinTolerance = 0.1;

bool lettersMeet(const GlyphReach& before, const GlyphReach& after) {
  if (!before.exit || !before.hasX || !after.entry) return false;
  return std::fabs(before.exit->x - (before.highestX + after.entry->x)) <= kJoinTolerance &&
         std::fabs(before.exit->y - after.entry->y) <= kJoinTolerance;
}

// Words are separated by spaces, tabs and line breaks.
bool isSeparator(int code) { return code == ' ' || code == '\t' || code == 10 || code == 13; }
bool isSpace(int code) { return code == ' ' || code == '\t'; }

}  // namespace

bool LineLayout::startsWord(int code, int previous) {
  return !isSeparator(code) && (previous == kNoCharacter || isSeparator(previous));
}

void LineLayout::checkCharacter(std::string_view character) {
  const int code = character.empty() ? 0 : static_cast<unsigned char>(character[0]);
  const int previous = previousCode_;
  previousCode_ = code;
  skip_ = false;
  if (code != 10 && code != 13) {
    const auto reaches = reachesRightEdge(line_.last, true);
    if (!reaches) return;
    const bool wraps = shapesLines() && page_->wrap();
    // The space at which a line breaks is drawn neither at its end nor at the start of the next
    // line; the next word finds the edge where the space found it.
    skip_ = *reaches && wraps && isSpace(code);
    const bool movesWord = !*reaches && wraps && !lineEmpty_ && startsWord(code, previous) &&
                           movesWhole(line_, code, 0);
    if ((*reaches && !skip_) || movesWord) listener_.newLineNeeded();
  }
  const auto room =
      evaluateOrReport(roomTest_, {lineBase_, settings_.lineInterval().toReal()}, reporter_);
  if (!room) return;
  if (core::compareValues(*room, core::Value(16), core::Relation::LessOrEqual)) {
    listener_.canvasFull(*room);
  } else {
    acceptOnLine(code);
    noteLetter(code);
    listener_.characterAccepted();
  }
}

void LineLayout::noteLetter(int code) {
  entryJoins_ = joinedWriting_ && ahead_ != nullptr && !skip_ && lastLetter_ != kNoCharacter &&
                settings_.fontScale() > 0 &&
                lettersMeet(ahead_->reachOf(lastLetter_), ahead_->reachOf(code));
  lastLetter_ = skip_ ? kNoCharacter : code;
}

std::optional<bool> LineLayout::reachesRightEdge(double last, bool report) {
  std::optional<core::Value> reach;
  if (report) {
    reach = evaluateOrReport(rightEdgeTest_, {last, settings_.rightField()}, reporter_);
  } else {
    const double arguments[] = {last, settings_.rightField()};
    auto outcome = rightEdgeTest_.evaluate(std::span<const double>(arguments));
    if (auto* value = std::get_if<core::Value>(&outcome)) reach = std::move(*value);
  }
  if (!reach) return std::nullopt;
  return core::compareValues(*reach, settings_.canvasWidth(), core::Relation::GreaterOrEqual);
}

bool LineLayout::cutsWord(LinePosition line, int code, std::size_t offset) {
  passGlyph(line, code);
  for (std::size_t k = offset + 1;; ++k) {
    const int next = ahead_->codeAhead(k);
    if (next < 0 || isSeparator(next)) return false;
    if (reachesRightEdge(line.last, false).value_or(false)) return true;
    passGlyph(line, next);
  }
}

bool LineLayout::movesWhole(const LinePosition& line, int code, std::size_t offset) {
  if (!cutsWord(line, code, offset)) return false;
  const double start = page_->left();
  return !cutsWord({start, start, start}, code, offset);
}

// The page's rules for a character that goes on the line (not the line breaks, which end it).
void LineLayout::acceptOnLine(int code) {
  if (!shapesLines() || skip_ || code == 10 || code == 13) return;
  if (lineEmpty_) {
    lineEmpty_ = false;
    if (page_->alignment() != Alignment::Left) alignLine(code);
  }
}

// The line's characters are those the layout will place on it: up to a line break, the end of
// the text, a character the edge test sends on, or a word that wrap moves. Spaces at its end take
// no room.
void LineLayout::alignLine(int code) {
  LinePosition line = line_;
  passGlyph(line, code);
  double end = isSpace(code) ? line_.right : line.right;
  int previous = code;
  for (std::size_t k = 1;; ++k) {
    const int next = ahead_->codeAhead(k);
    if (next < 0 || next == 10 || next == 13) break;
    if (reachesRightEdge(line.last, false).value_or(false)) break;
    if (page_->wrap() && startsWord(next, previous) && movesWhole(line, next, k)) break;
    passGlyph(line, next);
    if (!isSpace(next)) end = line.right;
    previous = next;
  }
  const double room = settings_.canvasWidth().toReal() - settings_.rightField() - end;
  if (!(room > 0)) return;
  shift_ = page_->alignment() == Alignment::Centre ? room / 2 : room;
}

void LineLayout::advanceCharacter() { line_.origin = line_.right; }

double LineLayout::lineStart() const {
  return page_->left() + (previousCode_ == 10 ? page_->indent() : 0.0);
}

double LineLayout::canvasTop() {
  const double height = settings_.canvasHeight().toReal();
  return shapesLines() ? height - page_->top() : height;
}

// Without the page's rules a new line leaves the last point where it was, and the edge test
// reads it for the line's first character.
void LineLayout::newLine() {
  lineBase_ = lineBase_ - settings_.lineInterval().toReal();
  const bool shaped = shapesLines();
  line_.right = shaped ? lineStart() : 0;
  line_.origin = line_.right;
  if (shaped) line_.last = line_.right;
  shift_ = 0;
  lineEmpty_ = true;
  lastLetter_ = kNoCharacter;
  entryJoins_ = false;
  if (hand_ != nullptr) hand_->startLine();
}

void LineLayout::resetLayout() {
  preview_.clear();
  lineBase_ = canvasTop();
  line_.right = 0;
  line_.origin = 0;
  shift_ = 0;
  previousCode_ = kNoCharacter;
  lineEmpty_ = true;
  lastLetter_ = kNoCharacter;
  entryJoins_ = false;
  listener_.outputCleared();
}

// The character that found the canvas full starts the new canvas's first line.
void LineLayout::nextCanvas() {
  preview_.clear();
  lineBase_ = canvasTop();
  listener_.characterAccepted();
  newLine();
  acceptOnLine(previousCode_);
  lastLetter_ = previousCode_;  // the letter that starts the canvas joins none before it
  listener_.outputCleared();
}

void LineLayout::canvasHeightChanged(double height) {
  lineBase_ = shapesLines() ? height - page_->top() : height;
}

std::string LineLayout::whyNothingIsDrawn() {
  std::string russian;
  std::string english;
  const auto name = [&](SettingField field, const char* key, const char* inRussian,
                        const char* inEnglish) {
    const std::string setting =
        std::string(russian.empty() ? " " : ", ") + key + "=" + settings_.text(field) + " (";
    russian += setting + inRussian + ")";
    english += setting + inEnglish + ")";
  };
  const double size = settings_.fontScale();
  if (size == 0 || std::isnan(size)) {
    name(SettingField::FontSize, "sh", "при размере 0 все штрихи нулевой длины",
         "a font size of 0 gives every stroke zero length");
  } else if (size < 0) {
    name(SettingField::FontSize, "sh", "отрицательный размер зеркалит текст за пределы холста",
         "a negative font size mirrors the text off the canvas");
  }
  if (settings_.lineInterval().toReal() < 0) {
    name(SettingField::LineInterval, "ms-int",
         "при отрицательном интервале строки идут вверх, за верх холста",
         "a negative line interval puts every line above the top of the canvas");
  }
  if (english.empty()) return {};
  return "С такими настройками на холсте ничего не будет нарисовано:" + russian +
         ".\r\nWith these settings nothing is drawn on the canvas:" + english + ".";
}

std::string LineLayout::whyNoCharacterFits() {
  return whyNoCharacterFits(page_ != nullptr ? page_->texts() : PageTexts(), true);
}

std::string LineLayout::whyPageLeavesNoRoom(const PageTexts& page) {
  return whyNoCharacterFits(page, false);
}

std::string LineLayout::whyNoCharacterFits(const PageTexts& page, bool canvasToo) {
  // The first line of a canvas lies one line interval below its top, so its room test sums to
  // the canvas height less the top margin.
  const double height = settings_.canvasHeight().toReal();
  const double width = settings_.canvasWidth().toReal();
  std::string russian;
  std::string english;
  const auto add = [&](const std::string& inRussian, const std::string& inEnglish) {
    russian += (russian.empty() ? " " : ", ") + inRussian;
    english += (english.empty() ? " " : ", ") + inEnglish;
  };
  const auto name = [&](const std::string& key, const std::string& text, const char* inRussian,
                        const char* inEnglish) {
    const std::string setting = key + "=" + text + " (";
    add(setting + inRussian + ")", setting + inEnglish + ")");
  };
  if (canvasToo && !(height > 16)) {
    name("y", settings_.text(SettingField::CanvasHeight), "высота холста должна быть больше 16",
         "the canvas height must be more than 16");
  }
  if (canvasToo && !(width > 0)) {
    name("x", settings_.text(SettingField::CanvasWidth), "ширина холста должна быть больше 0",
         "the canvas width must be more than 0");
  }
  if (const PageSettings::Problem problem = PageSettings::problemOf(page); !problem.empty()) {
    add(problem.russian, problem.english);
  } else {
    // A line must leave room for a character before the right-hand field.
    const PageValues values = PageValues::of(page);
    const double lineEnd = width - settings_.rightField();
    if (values.left != 0 && !(values.left < lineEnd)) {
      name("pole", page.left, "поле слева не оставляет места до поля справа",
           "the left margin leaves no room before the field on the right");
    }
    if (values.indent != 0 && !(values.left + values.indent < lineEnd)) {
      name("abzac", page.indent, "отступ абзаца не оставляет места до поля справа",
           "the paragraph indent leaves no room before the field on the right");
    }
    if (values.top != 0 && !(height - values.top > 16)) {
      name("pole-verh", page.top, "под верхним полем должно оставаться больше 16",
           "more than 16 must be left below the top margin");
    }
  }
  if (english.empty()) return {};
  return "На холсте нет места ни для одного знака:" + russian +
         ".\r\nThe canvas cannot take a character:" + english + ".";
}

}  // namespace layout
