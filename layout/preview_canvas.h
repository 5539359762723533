#pragma once

#include <functional>
#include <optional>

#include "core/formula.h"
#include "core/value.h"
#include "layout/formula_reporter.h"
#include "layout/preview_painter.h"

namespace layout {

// Maps layout coordinates to preview pixels (one unit per pixel, Y up from the canvas bottom)
// and draws the pen's moves.
class PreviewCanvas {
 public:
  // canvasHeight is read at every call that maps a point (a height without a value reads as 0).
  PreviewCanvas(PreviewPainter& painter, std::function<double()> canvasHeight,
                FormulaReporter& reporter);

  // Neither maps a point for a painter that shows no strokes (so the row rule cannot fail there).
  // The pen position becomes the pixel of (x, y); nothing is drawn.
  void moveTo(double x, double y);
  // A segment from the pen position to the pixel of (x, y), which becomes the pen position.
  void lineTo(double x, double y);
  // Asks for a repaint, then fills the picture with the background; the pen stays.
  void clear();

  Pixel penPosition() const { return pen_; }
  // False for a run without a picture: its pen moves need not be told.
  bool showsStrokes() const { return painter_.showsStrokes(); }

 private:
  std::optional<Pixel> pixelOf(double x, double y);

  PreviewPainter& painter_;
  std::function<double()> canvasHeight_;
  FormulaReporter& reporter_;
  core::Formula rowRule_{"%1-(2*%1) + %2", 2, core::Formula::ResultKind::Integer};
  Pixel pen_;
};

}  // namespace layout
