/*
 * Turns presses and drags in pixels into edits of a glyph outline. show() reads a line into the
 * outline, press() picks a target and records the cursor's offset from it, drag() maps the shifted
 * cursor to glyph units and edits, and release() tells whether anything changed. Edits finish in
 * changed(), which refreshes the cached advance. The selection is a pair of indexes into the
 * outline, so an edit that moves or removes points has to correct or drop it.
 */
#include "editor/engine/point_editing.h"

#include <algorithm>
#include <cmath>

#include "editor/engine/glyph_metrics.h"

namespace editor {

// The old selection must go with the old outline, as its indexes may not exist in the new one.
void PointEditing::show(std::string_view line) {
  outline_ = readOutline(line);
  advance_ = glyphAdvance(line);
  selected_.reset();
  drag_ = Drag::None;
  dragChanged_ = false;
}

// The indexes are not checked here, so selected_ must refer to an existing point whenever it is
// set.
std::optional<OutlinePoint> PointEditing::selectedPoint() const {
  if (!selected_) return std::nullopt;
  return outline_.strokes[selected_->stroke][selected_->index];
}

// Call this after the outline has been edited: the advance is measured on the line written from
// it.
PointEditing::Effect PointEditing::changed() {
  advance_ = glyphAdvance(line());
  return Effect::Changed;
}

// Targets are tried in order: with Ctrl a segment, then a point, then the advance line. Ctrl away
// from any segment falls through to the ordinary press.
PointEditing::Effect PointEditing::press(double column, double row, bool ctrl, bool offGrid) {
  dragChanged_ = false;
  if (ctrl) {
    if (const auto hit = segmentNear(column, row)) {
      // With snapping on, the new point comes from the cursor's position and may lie off the
      // segment; otherwise it is the nearest place on the segment.
      const OutlinePoint point = grid_.snap ? gridPoint(column, row, offGrid) : hit->second;
      insertPoint(outline_, hit->first, point);
      // The new point takes the index of the segment's end, which moves up by one.
      selected_ = hit->first;
      grabColumn_ = 0;
      grabRow_ = 0;
      drag_ = Drag::Point;
      // The insertion is itself an edit, so release() returns true even if no drag follows.
      dragChanged_ = true;
      return changed();
    }
  }
  if (const auto hit = pointNear(column, row)) {
    selected_ = hit;
    drag_ = Drag::Point;
    // The point keeps its place under the cursor: it does not jump to the cursor's tip.
    grabColumn_ = mapping_.column(selectedPoint()->x) - column;
    grabRow_ = mapping_.row(selectedPoint()->y) - row;
    return Effect::Selected;
  }
  // Only the column counts, so the line can be grabbed at any height. The selection stays.
  if (nearAdvance(column)) {
    drag_ = Drag::Advance;
    grabColumn_ = mapping_.column(*advance()) - column;
    grabRow_ = 0;
    return Effect::None;
  }
  const bool hadSelection = selected_.has_value();
  selected_.reset();
  return hadSelection ? Effect::Selected : Effect::None;
}

// A point at column 20 grabbed at 23 has an offset of -3, so a cursor at 33 asks for column 30.
PointEditing::Effect PointEditing::drag(double column, double row, bool offGrid) {
  const OutlinePoint to = gridPoint(column + grabColumn_, row + grabRow_, offGrid);
  switch (drag_) {
    case Drag::None:
      return Effect::None;
    case Drag::Point:
      // Compared after snapping, so small moves within one grid step neither edit nor mark the
      // drag as changed.
      if (*selectedPoint() == to) return Effect::None;
      movePoint(outline_, *selected_, to);
      break;
    case Drag::Advance:
      // A glyph without trailing travel passes this check, and setAdvance() then creates the
      // travel.
      if (outline_.trailingTravel && outline_.trailingTravel->x == to.x) return Effect::None;
      setAdvance(to.x);
      break;
  }
  dragChanged_ = true;
  return changed();
}

bool PointEditing::release() {
  const bool edited = drag_ != Drag::None && dragChanged_;
  drag_ = Drag::None;
  dragChanged_ = false;
  return edited;
}

PointEditing::Effect PointEditing::deleteSelectedPoint() {
  if (!selected_) return Effect::None;
  deletePoint(outline_, *selected_);
  selected_.reset();
  return changed();
}

PointEditing::Effect PointEditing::deleteSelectedStroke() {
  if (!selected_) return Effect::None;
  deleteStroke(outline_, selected_->stroke);
  selected_.reset();
  return changed();
}

PointEditing::Effect PointEditing::reverseSelectedStroke() {
  if (!selected_) return Effect::None;
  reverseStroke(outline_, selected_->stroke);
  const std::size_t last = outline_.strokes[selected_->stroke].size() - 1;
  // Keeps the same point selected: among four points, index 1 becomes 3 - 1 = 2.
  selected_->index = last - selected_->index;
  return changed();
}

// The point is taken as given, without snapping.
PointEditing::Effect PointEditing::moveSelectedTo(OutlinePoint point) {
  if (!selected_ || *selectedPoint() == point) return Effect::None;
  movePoint(outline_, *selected_, point);
  return changed();
}

PointEditing::Effect PointEditing::setAdvance(double x) {
  const double y = outline_.trailingTravel ? outline_.trailingTravel->y : 0;
  if (outline_.trailingTravel && outline_.trailingTravel->x == x) return Effect::None;
  outline_.trailingTravel = OutlinePoint{x, y};
  return changed();
}

std::optional<PointRef> PointEditing::pointNear(double column, double row) const {
  std::optional<PointRef> nearest;
  double best = kPointRadius;
  for (std::size_t s = 0; s < outline_.strokes.size(); ++s) {
    for (std::size_t i = 0; i < outline_.strokes[s].size(); ++i) {
      const OutlinePoint& point = outline_.strokes[s][i];
      const double distance =
          std::hypot(mapping_.column(point.x) - column, mapping_.row(point.y) - row);
      // The radius is inclusive and in screen pixels, whatever the zoom. On a tie the later point
      // wins, so where a stroke closes on its start the end is picked.
      if (distance <= best) {
        best = distance;
        nearest = PointRef{s, i};
      }
    }
  }
  return nearest;
}

std::optional<std::pair<PointRef, OutlinePoint>> PointEditing::segmentNear(double column,
                                                                           double row) const {
  std::optional<std::pair<PointRef, OutlinePoint>> nearest;
  double best = kLineRadius;
  for (std::size_t s = 0; s < outline_.strokes.size(); ++s) {
    const auto& stroke = outline_.strokes[s];
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const double ax = mapping_.column(stroke[i - 1].x);
      const double ay = mapping_.row(stroke[i - 1].y);
      const double dx = mapping_.column(stroke[i].x) - ax;
      const double dy = mapping_.row(stroke[i].y) - ay;
      const double length = dx * dx + dy * dy;
      // A segment without length would divide by zero below; length holds the squared length.
      if (length == 0) continue;
      // The press is projected onto the segment and held between its ends. From (20, 100) to (100,
      // 100), a press at (60, 101) gives t = 40 * 80 / 6400 = 0.5 and a distance of 1.
      const double t = std::clamp(((column - ax) * dx + (row - ay) * dy) / length, 0.0, 1.0);
      const double distance = std::hypot(ax + t * dx - column, ay + t * dy - row);
      if (distance <= best) {
        best = distance;
        nearest = {PointRef{s, i},
                   OutlinePoint{stroke[i - 1].x + t * (stroke[i].x - stroke[i - 1].x),
                                stroke[i - 1].y + t * (stroke[i].y - stroke[i - 1].y)}};
      }
    }
  }
  return nearest;
}

bool PointEditing::nearAdvance(double column) const {
  const auto x = advance();
  return x && std::fabs(mapping_.column(*x) - column) <= kLineRadius;
}

// Snapping comes after the mapping because the grid step is in glyph units, not pixels.
OutlinePoint PointEditing::gridPoint(double column, double row, bool offGrid) const {
  return {grid_.snapped(mapping_.glyphX(column), offGrid),
          grid_.snapped(mapping_.glyphY(row), offGrid)};
}

}  // namespace editor
