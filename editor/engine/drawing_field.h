#pragma once

#include <string>
#include <string_view>

#include "core/formula.h"
#include "core/value.h"
#include "editor/engine/field_grid.h"
#include "editor/engine/field_mapping.h"
#include "editor/engine/glyph_redraw.h"
#include "editor/engine/stroke_capture.h"
#include "editor/engine/surface.h"

namespace editor {

class DrawingFieldListener {
 public:
  virtual ~DrawingFieldListener() = default;
  virtual void fieldVisibilityChanged(bool visible) = 0;
  // The program set the size entry's text (typing is reported to the field, not by it).
  virtual void sizeEntryChanged(const std::string& text) = 0;
  // A formula of the redraw failed; the window shows the message.
  virtual void formulaFailed(const core::FormulaFailure& failure) = 0;
};

// The drawing field: the surface with its stroke capture and blue redraw, and the size entry
// whose text scales the redraw.
class DrawingField {
 public:
  static constexpr const char* kInitialSizeEntry = "1";

  DrawingField(Surface& surface, CaptureListener& captureListener, DrawingFieldListener& listener);

  // An integer 0 hides the field; any other value (a real, a text, none) shows it.
  void showField(const core::Value& value);
  // Fills the picture with the background and repaints; capture and redraw keep their state.
  void clearSurface();
  // The size entry's text := toText(value), so 10 gives "10" and 0.1 gives "0.1".
  void setSizeEntry(const core::Value& value);
  // The user typed into the size entry; takes effect at the next coordinate read.
  void sizeEntryEdited(std::string text) { sizeEntry_ = std::move(text); }
  void drawStoredCommand(std::string_view command) { redraw_.drawStoredCommand(command); }
  // Draws a drawn glyph code in red where the capture put its strokes, and repaints; capture
  // and redraw keep their state.
  void drawDrawing(std::string_view drawing);
  // Draws a whole stored glyph in blue at once, scaled by the size entry as the redraw scales
  // it, without touching the redraw's state; repaints.
  void drawStoredGlyph(std::string_view line);

  // The mapping and grid that capture, redraw and point editing share.
  FieldMapping& mapping() { return mapping_; }
  const FieldMapping& mapping() const { return mapping_; }
  FieldGrid& grid() { return grid_; }
  const FieldGrid& grid() const { return grid_; }

  StrokeCapture& capture() { return capture_; }
  const GlyphRedraw& redraw() const { return redraw_; }
  const std::string& sizeEntry() const { return sizeEntry_; }

 private:
  // Constant after construction.
  Surface& surface_;
  DrawingFieldListener& listener_;
  // State.
  std::string sizeEntry_ = kInitialSizeEntry;
  FieldMapping mapping_;
  FieldGrid grid_;
  StrokeCapture capture_;
  GlyphRedraw redraw_;
};

}  // namespace editor
