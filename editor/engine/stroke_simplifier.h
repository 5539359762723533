#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// Field pixels per glyph unit, as the drawing field records strokes.
inline constexpr double kFieldPixelsPerUnit = 10;
// The default tolerance in field pixels: 0.3 glyph units, under half a pixel of the writer's
// preview at font size 1, so the simplified glyph looks the same there.
inline constexpr double kDefaultSimplifyTolerance = 3;

// Simplifies every run of drawing commands "G1 X.. Y.." with Ramer-Douglas-Peucker: a point
// stays when it lies farther than tolerance (field pixels) from the segment between the points
// kept around it. The first and last point of a run, and every other command (travels, pen
// changes, anything typed), stay as they are. A code that is not a plain list of "|"-ended
// commands is returned unchanged.
std::string simplifyStrokes(std::string_view code, double tolerance);

// The number of commands a glyph walk yields.
std::size_t commandCount(std::string_view code);

}  // namespace editor
