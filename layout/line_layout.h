#pragma once

#include <optional>
#include <string>

#include "core/formula.h"
#include "core/glyph_line_reader.h"
#include "core/value.h"
#include "hand/hand.h"
#include "layout/formula_reporter.h"
#include "layout/glyph_reach.h"
#include "layout/layout_settings.h"
#include "layout/page_settings.h"
#include "layout/preview_canvas.h"

namespace layout {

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

// The text after the character being checked and the reach of glyphs: what word wrap and
// alignment look at before a line is drawn.
class TextAhead {
 public:
  virtual ~TextAhead() = default;
  // The code of the character k places after the one being checked (k >= 1); -1 past the end of
  // the text.
  virtual int codeAhead(std::size_t k) = 0;
  virtual const GlyphReach& reachOf(int code) = 0;
};

// Places glyphs left to right and line by line on a canvas of fixed size, turning glyph
// coordinates into absolute ones. It empties the preview for a new canvas; the strokes on it are
// drawn by the output, which knows which of them reach the paper.
class LineLayout final : private core::GlyphReaderListener {
 public:
  LineLayout(LayoutSettings& settings, PreviewCanvas& preview, FormulaReporter& reporter,
             LayoutListener& listener);

  // The page's margins, indent, word wrap and alignment, read with the text ahead; without them
  // (or with all of them empty) lines start at X 0 and break at the right-hand edge test alone.
  void setPage(const PageSettings& page, TextAhead& ahead) {
    page_ = &page;
    ahead_ = &ahead;
  }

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
  // A text begins: its first word starts a word.
  void textStarts() {
    previousCode_ = kNoCharacter;
    lastLetter_ = kNoCharacter;
  }
  // The character just checked is not drawn: a space at which word wrap breaks the line.
  bool skipsCharacter() const { return skip_; }
  // The hand that moves every point placed while it varies (none: the points as the glyphs
  // give them).
  void setHand(hand::Hand* hand) { hand_ = hand; }

  // Joined writing: where a letter's last stroke ends exactly where the first stroke of the
  // letter after it on the line begins (in the font's own glyphs of the two characters), the
  // output keeps the pen down between them. Off without a page.
  void setJoinedWriting(bool on) { joinedWriting_ = on; }
  bool joinedWriting() const { return joinedWriting_; }
  // The pen has just gone down for the first stroke of a letter that meets the letter before.
  bool atJoin() const { return atJoin_; }
  // The stroke goes on from where the letter before left the pen, at (x, y): the hand carries
  // the letter's start there, and the letter's points near it part of the way, so the join is
  // one point. Without the hand the current point stays the letter's own.
  void joinAt(double x, double y);

  // Why no character can go on a new canvas, naming the settings to change: a canvas height of
  // 16 or less fails the room test on every line, a canvas width of 0 or less leaves no point on
  // it. Empty when a character fits.
  std::string whyNoCharacterFits();
  // Why the page's settings as given would leave no room, with the canvas as it is; empty when
  // they do not.
  std::string whyPageLeavesNoRoom(const PageTexts& page);
  // Which settings make a run draw nothing on the canvas although characters fit: a font size of
  // 0 (strokes of no length) or below (the text mirrored off the canvas), a negative line
  // interval (every line above the canvas). Empty when none does.
  std::string whyNothingIsDrawn();

  // The current point: the integer 0 until a first coordinate is placed, reals afterwards.
  core::Value absX() const { return xIsReal_ ? core::Value(x_) : core::Value(0); }
  core::Value absY() const { return yIsReal_ ? core::Value(y_) : core::Value(0); }
  // The same without a Value, for the output read at every command.
  bool xIsReal() const { return xIsReal_; }
  bool yIsReal() const { return yIsReal_; }
  double realX() const { return x_; }
  double realY() const { return y_; }
  double lineBase() const { return lineBase_; }
  // Where the current line stands across the canvas, in its own X (before alignment moves it).
  const LinePosition& linePosition() const { return line_; }
  // How far alignment moves the current line to the right.
  double lineShift() const { return shift_; }
  // The glyph's pen after the last command placed.
  core::PenState penState() const { return reader_.penState(); }

 private:
  friend class core::GlyphLineReader;  // reads parsed commands into the layout without dispatch
  void xUpdated() override;
  void yUpdated() override;
  void travelTo() override;
  void drawTo() override;
  bool handVaries() const { return hand_ != nullptr && hand_->varies(); }
  // The hand places the point of a command once all its coordinates are read: each moves with
  // both.
  void placeByHand();

  static constexpr int kNoCharacter = -1;
  std::string whyNoCharacterFits(const PageTexts& page, bool canvasToo);
  bool shapesLines() const { return page_ != nullptr && page_->shapesLines(); }
  // The right-hand edge test on the X of the last point placed; nothing when its formula fails
  // (reported when asked to).
  std::optional<bool> reachesRightEdge(double last, bool report);
  // Whether the word that starts with the glyph code (the character `offset` places after the
  // one being checked; its further characters follow it) is cut by the right-hand edge test when
  // it goes on from line, and not when it starts a line of its own: then it moves whole.
  bool movesWhole(const LinePosition& line, int code, std::size_t offset);
  // Whether the edge test cuts the word starting with code when it goes on from line.
  bool cutsWord(LinePosition line, int code, std::size_t offset);
  static bool startsWord(int code, int previous);
  void acceptOnLine(int code);
  // The character code accepted is the letter drawn next: whether it meets the letter before.
  void noteLetter(int code);
  // The base of a canvas's top line before its first new line: below the top margin.
  double canvasTop();
  // The start of a new line: the left margin, and the indent after a line break of the text.
  double lineStart() const;
  // Plans the line about to start with the character code: where it ends, so that alignment can
  // move it between the left margin and the right-hand edge.
  void alignLine(int code);
  void passGlyph(LinePosition& line, int code) {
    layout::passGlyph(line, ahead_->reachOf(code), settings_.fontScale());
  }

  // Constant after construction.
  LayoutSettings& settings_;
  PreviewCanvas& preview_;
  FormulaReporter& reporter_;
  LayoutListener& listener_;
  core::GlyphLineReader reader_;
  core::Formula rightEdgeTest_{"%1+%2", 2, core::Formula::ResultKind::Real};
  core::Formula roomTest_{"%1 + %2", 2, core::Formula::ResultKind::Real};
  // Set once, when the writer has a page.
  const PageSettings* page_ = nullptr;
  TextAhead* ahead_ = nullptr;
  hand::Hand* hand_ = nullptr;
  // State.
  LinePosition line_;  // origin, rightmost X and last X of the current line
  double shift_ = 0;   // alignment's move of the current line, added to every X placed
  double lineBase_ = 0;
  double x_ = 0;
  double y_ = 0;
  bool xIsReal_ = false;
  bool yIsReal_ = false;
  // The page's rules.
  int previousCode_ = kNoCharacter;  // the character checked before, or none at a text's start
  bool lineEmpty_ = true;            // no character has been accepted on the line yet
  bool skip_ = false;                // the character just checked is not drawn
  // The coordinates the command being read set, for the hand: 1 X, 2 Y.
  int handPending_ = 0;
  // Joined writing.
  bool joinedWriting_ = false;
  int lastLetter_ = kNoCharacter;  // the character drawn last on the line, if any
  bool entryJoins_ = false;        // the letter being drawn meets the one before
  bool atJoin_ = false;            // the last command lowered the pen at the join
};

}  // namespace layout
