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
  void readParsed(const ParsedCommand& command);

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
  void penStep();

  // State.
  std::string lastLine_;
  double x_ = 0;
  double y_ = 0;
  PenState pen_ = PenState::Raised;
};

}  // namespace core
