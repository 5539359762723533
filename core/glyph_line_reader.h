#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/parsed_glyph.h"

namespace core {

enum class PenState { Raised, Lowered };

// The writer's reader ignores a command without a space; the editor's still makes its pen step.
// Only the writer's raises xUpdated and yUpdated.
enum class ReaderVariant { Writer, Editor };

class GlyphReaderListener {
 public:
  virtual ~GlyphReaderListener() = default;
  virtual void xUpdated() {}
  virtual void yUpdated() {}
  virtual void travelTo() = 0;
  virtual void drawTo() = 0;
};

// Turns one glyph command into scaled coordinates and one pen move.
class GlyphLineReader {
 public:
  // scale is asked afresh for every command read (readLine: for every coordinate token).
  GlyphLineReader(ReaderVariant variant, std::function<double()> scale,
                  GlyphReaderListener& listener);

  void readLine(std::string_view command);
  // The same for a command parsed once (ParsedGlyph), without cutting and matching its text.
  // The listener is the one the reader was made with, given with its own class, so that a
  // command read at every tick calls it without dispatch.
  template <typename Listener>
  void readParsed(const ParsedCommand& command, Listener& listener);

  double currentX() const { return x_; }
  double currentY() const { return y_; }
  PenState penState() const { return pen_; }
  // The last command read by readLine (readParsed keeps no copy of its command).
  const std::string& lastLine() const { return lastLine_; }

 private:
  // Constant after construction.
  ReaderVariant variant_;
  std::function<double()> scale_;
  GlyphReaderListener& listener_;
  template <typename Listener>
  void penStep(Listener& listener);

  // State.
  std::string lastLine_;
  double x_ = 0;
  double y_ = 0;
  PenState pen_ = PenState::Raised;
};

template <typename Listener>
void GlyphLineReader::readParsed(const ParsedCommand& command, Listener& listener) {
  if (!command.hasFields && variant_ == ReaderVariant::Writer) return;
  // Nothing a listener does while one command is read changes the scale: it is asked once.
  const double scale = command.hasCoordinate ? scale_() : 0;
  for (const ParsedField& field : command.fields) {
    if (field.x) {
      x_ = field.xValue * scale;
      if (variant_ == ReaderVariant::Writer) listener.xUpdated();
    }
    if (field.y) {
      y_ = field.yValue * scale;
      if (variant_ == ReaderVariant::Writer) listener.yUpdated();
    }
  }
  if (command.raisesPen) pen_ = PenState::Raised;
  if (command.lowersPen) pen_ = PenState::Lowered;
  penStep(listener);
}

template <typename Listener>
void GlyphLineReader::penStep(Listener& listener) {
  if (pen_ == PenState::Raised) {
    listener.travelTo();
  } else {
    listener.drawTo();
  }
}

}  // namespace core
