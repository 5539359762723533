/*
 * Thins out drawn strokes in glyph code. The code is split into commands and the points they
 * reach, each run of plain drawing commands is reduced on its own, and the kept commands are
 * joined again with their text untouched. Commands, points and keep flags share one index, so they
 * must stay in step.
 */
#include "editor/engine/stroke_simplifier.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "editor/engine/glyph_points.h"

namespace editor {
namespace {

// A drawing command as the drawing field writes it: "G1 X<number> Y<number>".
bool isPlainDraw(const std::string& command, const GlyphPoint& point) {
  // Exactly two spaces: "G1 X1 Y0 Z0" has three, so it ends the run and is kept.
  return point.draws && command.starts_with("G1 X") && command.find(" Y") != std::string::npos &&
         std::count(command.begin(), command.end(), ' ') == 2;
}

double distanceToSegment(const GlyphPoint& p, const GlyphPoint& a, const GlyphPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // A segment of zero length measures to a. Clamping t keeps the nearest point on the segment: for
  // one from (0, 0) to (20, 0), the point (50, 0) is 30 away, not 0, so a turning point survives.
  double t = lengthSquared == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Marks the points between first and last that the polyline keeps; iterative, so a long
// scribble cannot exhaust the stack.
void markKept(const std::vector<GlyphPoint>& polyline, double tolerance, std::vector<bool>& keep) {
  // The polyline must not be empty, or size() - 1 wraps around; the caller passes at least two
  // points.
  std::vector<std::pair<std::size_t, std::size_t>> pending{{0, polyline.size() - 1}};
  while (!pending.empty()) {
    const auto [first, last] = pending.back();
    pending.pop_back();
    // Stays at -1 when no point lies between the ends, so with a tolerance of zero or more such a
    // pair is not split.
    double farthest = -1;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double distance = distanceToSegment(polyline[i], polyline[first], polyline[last]);
      if (distance > farthest) {
        farthest = distance;
        index = i;
      }
    }
    if (farthest > tolerance) {
      keep[index] = true;
      pending.push_back({first, index});
      pending.push_back({index, last});
    }
  }
}

}  // namespace

std::string simplifyStrokes(std::string_view code, double tolerance) {
  const std::vector<std::string> commands = glyphCommands(code);
  std::size_t length = 0;
  for (const std::string& command : commands) length += command.size() + 1;
  // Each command and its "|" must account for the whole length, or joining them again could change
  // the text.
  if (length != code.size()) return std::string(code);

  std::vector<GlyphPoint> points = readGlyphPoints(code);
  // In field pixels, as the tolerance is given.
  for (GlyphPoint& point : points) {
    point.x *= kFieldPixelsPerUnit;
    point.y *= kFieldPixelsPerUnit;
  }
  std::vector<bool> keep(commands.size(), true);
  for (std::size_t i = 0; i < commands.size();) {
    // The first command has no point before it to start a run from, so it is kept.
    if (i == 0 || !isPlainDraw(commands[i], points[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < commands.size() && isPlainDraw(commands[end], points[end])) ++end;
    // The run's polyline starts where the pen stood before its first command.
    std::vector<GlyphPoint> polyline(points.begin() + static_cast<std::ptrdiff_t>(i - 1),
                                     points.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<bool> kept(polyline.size(), false);
    kept.back() = true;
    markKept(polyline, tolerance, kept);
    // polyline[j] belongs to command i - 1 + j. Index 0 is the command before the run, whose flag
    // must not be touched.
    for (std::size_t j = 1; j < polyline.size(); ++j) keep[i - 1 + j] = kept[j];
    i = end;
  }
  std::string simplified;
  simplified.reserve(code.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!keep[i]) continue;
    simplified += commands[i];
    simplified += '|';
  }
  return simplified;
}

std::size_t commandCount(std::string_view code) { return glyphCommands(code).size(); }

}  // namespace editor
