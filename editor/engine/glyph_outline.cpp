/*
 * Turns a glyph line into editable point lists and back, and edits the lists in between. Reading
 * follows the pen step by step, and writing spells the strokes out again from their points. The
 * edits check their target before they touch the outline. A stroke must keep at least one point,
 * because writing takes its first point without a test.
 */
#include "editor/engine/glyph_outline.h"

#include <algorithm>

#include "core/fill_template.h"
#include "core/value.h"
#include "editor/engine/glyph_points.h"

namespace editor {
namespace {

bool has(const GlyphOutline& outline, PointRef point) {
  return point.stroke < outline.strokes.size() &&
         point.index < outline.strokes[point.stroke].size();
}

std::string command(const char* form, OutlinePoint point) {
  return core::fillTemplate(form, {core::Value(point.x), core::Value(point.y)});
}

}  // namespace

GlyphOutline readOutline(std::string_view line) {
  GlyphOutline outline;
  OutlinePoint pen;
  bool drawing = false;
  std::optional<OutlinePoint> lastTravel;
  for (const GlyphPoint& step : readGlyphPoints(line)) {
    const OutlinePoint point{step.x, step.y};
    if (!step.draws) {
      drawing = false;
      lastTravel = point;
    } else {
      // The stroke opens at pen, the point before this command. In "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|"
      // that is (1, 2); the lowering draws to the same point and is dropped below, then (3, 2)
      // follows.
      if (!drawing) outline.strokes.push_back({pen});
      drawing = true;
      // Drawing voids an earlier travel, so what survives the loop came after the last stroke.
      lastTravel.reset();
      if (outline.strokes.back().back() != point) outline.strokes.back().push_back(point);
    }
    pen = point;
  }
  // The pen raised where the last stroke ended is no travel of its own.
  if (lastTravel && (outline.strokes.empty() || outline.strokes.back().back() != *lastTravel)) {
    outline.trailingTravel = lastTravel;
  }
  return outline;
}

std::string writeOutline(const GlyphOutline& outline) {
  std::string code;
  for (const auto& stroke : outline.strokes) {
    code += command("G0 X%1 Y%2 Z4|", stroke.front());
    code += "G1 Z0|";
    // Starts at 1 because the travel above has already gone to the first point.
    for (std::size_t i = 1; i < stroke.size(); ++i) code += command("G1 X%1 Y%2|", stroke[i]);
    code += "G0 Z4|";
  }
  if (outline.trailingTravel) code += command("G0 X%1 Y%2 Z4|", *outline.trailingTravel);
  return code;
}

bool movePoint(GlyphOutline& outline, PointRef point, OutlinePoint to) {
  if (!has(outline, point)) return false;
  outline.strokes[point.stroke][point.index] = to;
  return true;
}

bool deletePoint(GlyphOutline& outline, PointRef point) {
  if (!has(outline, point)) return false;
  auto& stroke = outline.strokes[point.stroke];
  stroke.erase(stroke.begin() + static_cast<std::ptrdiff_t>(point.index));
  // The stroke reference dangles after this call, so nothing may use it afterwards.
  if (stroke.empty()) deleteStroke(outline, point.stroke);
  return true;
}

bool insertPoint(GlyphOutline& outline, PointRef at, OutlinePoint point) {
  // An index equal to the size is allowed and appends; has() would refuse it.
  if (at.stroke >= outline.strokes.size() || at.index > outline.strokes[at.stroke].size()) {
    return false;
  }
  auto& stroke = outline.strokes[at.stroke];
  stroke.insert(stroke.begin() + static_cast<std::ptrdiff_t>(at.index), point);
  return true;
}

// Later strokes move down by one, so a PointRef held to one of them no longer names the same
// stroke.
bool deleteStroke(GlyphOutline& outline, std::size_t stroke) {
  if (stroke >= outline.strokes.size()) return false;
  outline.strokes.erase(outline.strokes.begin() + static_cast<std::ptrdiff_t>(stroke));
  return true;
}

bool reverseStroke(GlyphOutline& outline, std::size_t stroke) {
  if (stroke >= outline.strokes.size()) return false;
  std::reverse(outline.strokes[stroke].begin(), outline.strokes[stroke].end());
  return true;
}

}  // namespace editor
