#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/formula.h"
#include "core/glyph_line_reader.h"
#include "editor/engine/field_mapping.h"
#include "editor/engine/surface.h"

namespace editor {

// The blue drawing state. x holds the reader's X unconverted; y the already converted row.
struct RedrawPen {
  struct Point {
    double x = 0;
    std::int32_t y = 0;
  };
  Point blueStart;
  Point blueEnd;
};

// Draws stored glyph commands in blue: the editor's reader scales them by the size entry and
// every pen-lowered move becomes a blue stroke where the field's mapping puts the point (size 10
// draws a glyph unit where the capture records it). Reader and pen are never reset, so a glyph
// continues from where the previous one ended.
class GlyphRedraw {
 public:
  // sizeEntry gives the size entry's current text; it is read at every coordinate token.
  // onFormulaFailure receives the message of a row formula that could not be evaluated.
  GlyphRedraw(Surface& surface, const FieldMapping& mapping, std::function<std::string()> sizeEntry,
              std::function<void(const core::FormulaFailure&)> onFormulaFailure);

  // Reads one command and draws what its pen step implies.
  void drawStoredCommand(std::string_view command);

  const RedrawPen& pen() const { return pen_; }
  const core::GlyphLineReader& reader() const { return reader_; }

 private:
  class ReaderEvents : public core::GlyphReaderListener {
   public:
    explicit ReaderEvents(GlyphRedraw& owner) : owner_(owner) {}
    void travelTo() override { owner_.travelTo(); }
    void drawTo() override { owner_.drawTo(); }

   private:
    GlyphRedraw& owner_;
  };

  void travelTo();
  void drawTo();
  // The reader's current point as a pen point; nothing when the row formula failed.
  bool currentPoint(RedrawPen::Point& point);

  // Constant after construction.
  Surface& surface_;
  const FieldMapping& mapping_;
  std::function<std::string()> sizeEntry_;
  std::function<void(const core::FormulaFailure&)> onFormulaFailure_;
  // State.
  core::Formula rowFormula_;
  ReaderEvents readerEvents_;
  core::GlyphLineReader reader_;
  RedrawPen pen_;
};

}  // namespace editor
