#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/glyph_line_reader.h"
#include "core/parsed_glyph.h"
#include "core/real_text_cache.h"
#include "layout/layout_settings.h"
#include "layout/line_layout.h"
#include "layout/preview_canvas.h"
#include "writer/engine/output/curve_smoother.h"
#include "writer/engine/output/output_list.h"
#include "writer/engine/output/plot_step.h"
#include "writer/engine/settings/pen_codes.h"

namespace writer {

// Rewrites a placed glyph command as G-code lines with the layout's absolute coordinates and the
// user's pen codes, and draws on the preview exactly the strokes those lines draw. Points outside
// the canvas give no line, and the machine never moves with its pen down except along a stroke
// on the canvas: where a dropped point would leave the pen down, the pen goes up where it is,
// and a stroke that comes back onto the canvas is entered with a travel and a pen-down line.
// With joined writing, the lines that lift the pen at the end of a stroke and carry it on are
// held until the pen goes down again: where it goes down at a join of two letters they are left
// out with the pen-down line, and the stroke goes on. With smooth curves, the plain drawing moves
// of a stroke ("G1 X.. Y..") are written as a smooth curve through their points.
class OutputLineBuilder {
 public:
  OutputLineBuilder(layout::LineLayout& layout, layout::LayoutSettings& settings,
                    const PenCodes& penCodes, layout::PreviewCanvas& preview, OutputList& output)
      : layout_(layout),
        settings_(settings),
        penCodes_(penCodes),
        preview_(preview),
        output_(output) {}

  // Appends the command's line to the output list; none for a point off the canvas or a command
  // without a space, a pen-up line where a dropped point leaves the pen down, and a travel and a
  // pen-down line instead of a drawing move that re-enters the canvas.
  // From the command's text by the masks and templates, or from the command parsed once (the
  // same lines).
  void addCommand(std::string_view command);
  void addCommand(const core::ParsedCommand& command);
  // The output list was emptied: the next lines start a new program, whose pen is taken as up.
  void startNewProgram() {
    machinePen_ = core::PenState::Raised;
    penWritten_ = false;
    held_.clear();
    heldPenMove_.reset();
    target_ = &output_;
    smoother_.abandon();
  }
  // Smooth curves with the given tolerance (canvas units), or none.
  void setSmoothing(bool on, double tolerance) {
    smoothing_ = on;
    smoother_ = CurveSmoother(tolerance);
  }
  // The rest of the curve being drawn and the held lines go to the output list, as they would
  // have without joined writing and smooth curves: before the list is saved, and at the end of a
  // text.
  void releasePendingLines();
  // Whether a line written since the last call draws left of X 0, which the canvas test lets
  // through (the point is on the paper only when the paper reaches there).
  bool takeInkLeftOfCanvas() { return std::exchange(inkLeftOfCanvas_, false); }

 private:
  bool pointIsOnCanvas();
  // The same test on the point and canvas size as values of any kind.
  bool valuesAreOnCanvas(const core::Value& width, const core::Value& height);
  // Appends the line of the command's five fields and follows its pen words.
  void appendLine(const std::vector<std::string>& fields);
  void appendLine(std::string_view command);
  void appendLine(const core::ParsedCommand& command);
  // The most bytes the command's line can take with the coordinates and pen codes as they are.
  std::size_t longestLine(const core::ParsedCommand& command) const;
  // The coordinate's text (that of its Value: a real, or the integer 0 before it is placed)
  // written at out; returns its end.
  char* writeCoordinate(char* out, bool isReal, double real);
  // Whether a pen code that leaves the pen in this state is left out.
  bool omits(core::PenState wanted) const;
  // Follows the pen of the line just built and marks its step.
  void notePenChange(bool lowers, bool raises, PlotStep& step);
  // The pen moves to the current point on the preview, drawing when it is down.
  void drawOnPreview(bool penDown);
  // Joined writing, before a command is written: starts holding the lines at the end of a
  // stroke; at the pen-down after them, joins the strokes (true: the command is done) or
  // releases the lines.
  bool joinsStrokes(bool parsed, PlotPoint before);
  // Smooth curves: takes a plain drawing move of the stroke into the curve (true), or ends the
  // curve before any other command.
  bool smooths(std::string_view command, PlotPoint before);
  // The rest of the curve, to its last point.
  void finishCurve();
  // Writes the curve's points as drawing moves and draws them on the preview.
  void writeCurve();

  // Constant after construction.
  layout::LineLayout& layout_;
  layout::LayoutSettings& settings_;
  const PenCodes& penCodes_;
  layout::PreviewCanvas& preview_;
  OutputList& output_;
  // State: the pen as the written lines leave it, which differs from the glyph's pen only
  // around points off the canvas.
  core::PenState machinePen_ = core::PenState::Raised;
  // A line of this program has set the pen (before that, its state is the machine's guess).
  bool penWritten_ = false;
  core::RealTextCache numberTexts_;
  bool inkLeftOfCanvas_ = false;
  // Joined writing: the lines held since a stroke ended, and where it ended; new lines go to
  // target_, the held lines while there are any.
  WriterView unseen_;
  OutputList held_{unseen_};
  OutputList* target_ = &output_;
  core::PenState glyphPen_ = core::PenState::Raised;  // the glyph's pen before the command
  PlotPoint current_;  // the layout's point after the command (before it, while it is read)
  PlotPoint exit_;     // where the stroke before the held lines ended
  bool penWrittenAtExit_ = false;
  std::optional<PlotPoint> heldPenMove_;  // where the held lines last moved the preview's pen
  // Smooth curves.
  bool smoothing_ = false;
  CurveSmoother smoother_{0};
  std::vector<PlotPoint> curve_;  // the points of the curve to write next
};

}  // namespace writer
