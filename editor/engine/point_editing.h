#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/engine/field_grid.h"
#include "editor/engine/field_mapping.h"
#include "editor/engine/glyph_outline.h"

namespace editor {

// Editing the points of the chosen glyph on the field: a press selects the point nearest to it
// (within kPointRadius pixels) and a drag moves it; Ctrl with a press on a segment inserts a point
// there; a press on the advance line drags the advance. Dragged points snap like drawn ones.
class PointEditing {
 public:
  static constexpr double kPointRadius = 6;
  static constexpr double kLineRadius = 4;

  enum class Effect { None, Selected, Changed };

  PointEditing(const FieldMapping& mapping, const FieldGrid& grid)
      : mapping_(mapping), grid_(grid) {}

  // The glyph shown for editing (a choice, an undo): the selection and any drag end.
  void show(std::string_view line);

  Effect press(double column, double row, bool ctrl, bool offGrid);
  Effect drag(double column, double row, bool offGrid);
  // True when the drag that ends changed the glyph.
  bool release();
  bool dragging() const { return drag_ != Drag::None; }

  Effect deleteSelectedPoint();
  Effect deleteSelectedStroke();
  Effect reverseSelectedStroke();
  Effect moveSelectedTo(OutlinePoint point);
  // The trailing travel goes to x on the baseline (or where it was in Y).
  Effect setAdvance(double x);

  const GlyphOutline& outline() const { return outline_; }
  std::string line() const { return writeOutline(outline_); }
  std::optional<PointRef> selected() const { return selected_; }
  std::optional<OutlinePoint> selectedPoint() const;
  // Where the writer starts the next character: the largest X of the glyph, travels included.
  std::optional<double> advance() const { return advance_; }

 private:
  enum class Drag { None, Point, Advance };
  std::optional<PointRef> pointNear(double column, double row) const;
  // Where a point inserted at the pixel goes: before the end of the nearest segment.
  std::optional<std::pair<PointRef, OutlinePoint>> segmentNear(double column, double row) const;
  bool nearAdvance(double column) const;
  OutlinePoint gridPoint(double column, double row, bool offGrid) const;
  // The outline was edited.
  Effect changed();

  // Constant after construction.
  const FieldMapping& mapping_;
  const FieldGrid& grid_;
  // State.
  GlyphOutline outline_;
  std::optional<double> advance_;  // of the glyph as shown or last edited
  std::optional<PointRef> selected_;
  Drag drag_ = Drag::None;
  bool dragChanged_ = false;
  // From the cursor to the dragged point or advance line, in pixels.
  double grabColumn_ = 0;
  double grabRow_ = 0;
};

}  // namespace editor
