#pragma once

#include <string>

#include "core/formula.h"
#include "core/glyph_line_reader.h"
#include "core/value.h"
#include "writer/engine/formula_reporter.h"
#include "writer/engine/layout_settings.h"
#include "writer/engine/preview_canvas.h"

namespace writer {

class LayoutListener {
 public:
  virtual ~LayoutListener() = default;
  // Answered at once with newLine(), before the check goes on.
  virtual void newLineNeeded() = 0;
  // The canvas has no room; roomSum is the room test's sum (line base plus line interval).
  virtual void canvasFull(const core::Value& roomSum) = 0;
  virtual void characterAccepted() = 0;
  virtual void outputCleared() = 0;
};

// Places glyphs left to right and line by line on a canvas of fixed size, turning glyph
// coordinates into absolute ones. It empties the preview for a new canvas; the strokes on it are
// drawn by the output, which knows which of them reach the paper.
class LineLayout final : private core::GlyphReaderListener {
 public:
  LineLayout(LayoutSettings& settings, PreviewCanvas& preview, FormulaReporter& reporter,
             LayoutListener& listener);

  // Places one command of the current glyph: from its text, or parsed once (the same result).
  void placeLine(std::string_view command);
  void placeCommand(const core::ParsedCommand& command);
  // Raises at most one newLineNeeded, then exactly one of canvasFull and characterAccepted
  // (neither when a formula fails).
  void checkCharacter(std::string_view character);
  void advanceCharacter();
  void newLine();
  void resetLayout();
  void nextCanvas();
  void canvasHeightChanged(double height);

  // Why no character can go on a new canvas, naming the settings to change: a canvas height of
  // 16 or less fails the room test on every line, a canvas width of 0 or less leaves no point on
  // it. Empty when a character fits.
  std::string whyNoCharacterFits();

  // The current point: the integer 0 until a first coordinate is placed, reals afterwards.
  core::Value absX() const { return xIsReal_ ? core::Value(x_) : core::Value(0); }
  core::Value absY() const { return yIsReal_ ? core::Value(y_) : core::Value(0); }
  // The same without a Value, for the output read at every command.
  bool xIsReal() const { return xIsReal_; }
  bool yIsReal() const { return yIsReal_; }
  double realX() const { return x_; }
  double realY() const { return y_; }
  double lineBase() const { return lineBase_; }
  // The glyph's pen after the last command placed.
  core::PenState penState() const { return reader_.penState(); }

 private:
  friend class core::GlyphLineReader;  // reads parsed commands into the layout without dispatch
  void xUpdated() override;
  void yUpdated() override;
  void travelTo() override;
  void drawTo() override;

  // Constant after construction.
  LayoutSettings& settings_;
  PreviewCanvas& preview_;
  FormulaReporter& reporter_;
  LayoutListener& listener_;
  core::GlyphLineReader reader_;
  core::Formula rightEdgeTest_{"%1+%2", 2, core::Formula::ResultKind::Real};
  core::Formula roomTest_{"%1 + %2", 2, core::Formula::ResultKind::Real};
  // State.
  double xOffset_ = 0;
  double lineRight_ = 0;
  double lineBase_ = 0;
  double x_ = 0;
  double y_ = 0;
  bool xIsReal_ = false;
  bool yIsReal_ = false;
};

}  // namespace writer
