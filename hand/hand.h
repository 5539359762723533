#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "hand/hand_amounts.h"
#include "hand/variation.h"

namespace hand {

// The points of a glyph to blend with, one per command that sets a coordinate, in glyph units;
// a coordinate the command does not set is NaN.
using BlendPoints = std::vector<Point>;

// The hand of a run: moves every point of every letter a little, differently for each letter and
// each line, as a person's hand does. What it does depends only on the seed of the run, the
// amounts, the position of each letter in the text and the number of each line since the run
// began, so the same text, font, settings and seed give the same points, whatever the pace.
class Hand {
 public:
  void setAmounts(const HandAmounts& amounts);
  const HandAmounts& amounts() const { return amounts_; }
  // Some amount is above 0: the points are to be placed by place().
  bool varies() const { return varies_; }

  // A run begins at the first character of a text; the line being written is its line 0.
  void startRun(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // The layout began a new line.
  void startLine();
  // The letter at position of the text begins. partner, when given, is a variant of the
  // letter's glyph with the same structure, drawn part-way to.
  void startGlyph(std::uint64_t position, std::shared_ptr<const BlendPoints> partner);

  // The letter's stroke goes on from the letter before (joined writing): its point at offset
  // (layout units, as given to place()) moved by correction lands on the exit of the letter
  // before. The points after it placed near offset move by a share of correction that falls
  // smoothly from all at offset to none at kJoinReach glyph units from it, so the letter keeps its
  // shape and the join is one point.
  void joinStroke(Point correction, Point offset);

  // Where the point goes that the writer without the hand puts at origin + offset (layout
  // units; offset is the glyph's point times scale, the font size). A point that the writer
  // would put on the canvas (0 <= x < width, 0 <= y <= height) stays on it. Coordinates are
  // rounded to thousandths.
  Point place(Point offset, Point origin, double scale, double width, double height);

 private:
  void forgetLine() {
    lineDrawn_ = false;
    letterOriginX_ = std::numeric_limits<double>::quiet_NaN();
  }
  void rescale(double scale, double width);
  // Where the line moves the letter whose origin is at originX.
  void placeLetter(double originX);

  // Constant for a run.
  HandAmounts amounts_;
  bool varies_ = false;
  std::uint64_t seed_ = 0;
  // The line.
  std::uint64_t line_ = 0;
  bool lineDrawn_ = false;  // line_'s variation is drawn (at its first letter)
  LineVariation lineVariation_;
  // The letter.
  GlyphVariation glyphVariation_;
  std::shared_ptr<const BlendPoints> partner_;
  double blendWeight_ = 0;
  std::size_t step_ = 0;  // the points placed of the letter
  // The join's correction, and the offset it is whole at (none: the letter joins nothing).
  Point joinCorrection_;
  std::optional<Point> joinOffset_;
  // The line's move of the letter at letterOriginX_ (NaN: none worked out for this line, scale
  // and canvas).
  double letterOriginX_ = std::numeric_limits<double>::quiet_NaN();
  Point lineShift_;
  // The reciprocals of the last scale and canvas width placed with (NaN: none yet).
  double scale_ = std::numeric_limits<double>::quiet_NaN();
  double perUnit_ = 0;
  double perSize_ = 0;
  double width_ = std::numeric_limits<double>::quiet_NaN();
  double perWidth_ = 0;
};

}  // namespace hand
