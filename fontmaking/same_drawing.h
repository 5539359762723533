#pragma once

// Test support: whether a glyph line ordered for the pen draws what the line before drew, read
// the way the programs read glyph code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/glyph_line.h"
#include "core/glyph_line_reader.h"
#include "fontmaking/glyph_code.h"
#include "fontmaking/stroke_order.h"

namespace fontmaking::testing {

// A pen-down segment without direction; a dot is a segment from a point to itself.
using Segment = std::tuple<double, double, double, double>;

inline std::vector<Segment> drawnSegments(const std::string& line) {
  std::vector<Segment> segments;
  const auto add = [&](Point a, Point b) {
    if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
    segments.emplace_back(a.x, a.y, b.x, b.y);
  };
  for (const Stroke& stroke : readGlyphCode(line).strokes) {
    if (stroke.size() == 1) add(stroke.front(), stroke.front());
    for (std::size_t i = 1; i < stroke.size(); ++i) add(stroke[i - 1], stroke[i]);
  }
  std::sort(segments.begin(), segments.end());
  return segments;
}

// The point the writer's reader stands on after the whole line: where the next character's
// glyph comes in and what its right-edge test reads.
inline Point lastPointPlaced(const std::string& line) {
  struct Ignore : core::GlyphReaderListener {
    void travelTo() override {}
    void drawTo() override {}
  } ignore;
  core::GlyphLineReader reader(
      core::ReaderVariant::Writer, [] { return 1.0; }, ignore);
  for (std::size_t k = 0;; ++k) {
    const std::string command = core::glyphCommand(line, k);
    if (command.empty()) break;
    reader.readLine(command);
  }
  return Point{reader.currentX(), reader.currentY()};
}

// Checks the optimized line against the line it came from: the same segments, advance and last
// point, no longer travel, and a second optimization that changes nothing.
inline void expectSameDrawingWithLessTravel(const std::string& before, const std::string& after) {
  SCOPED_TRACE(before + "\n  ->  " + after);
  EXPECT_EQ(drawnSegments(after), drawnSegments(before));
  EXPECT_EQ(readGlyphCode(after).advance, readGlyphCode(before).advance);
  EXPECT_EQ(lastPointPlaced(after), lastPointPlaced(before));
  EXPECT_EQ(optimizedGlyphLine(after), after);
  const auto original = parsePenGlyph(before);
  if (!original) {
    EXPECT_EQ(after, before);
    return;
  }
  const auto optimized = parsePenGlyph(after);
  ASSERT_TRUE(optimized);
  EXPECT_LE(penTravel(*optimized).travel, penTravel(*original).travel + 1e-9);
  EXPECT_LE(penTravel(*optimized).lifts, penTravel(*original).lifts);
}

}  // namespace fontmaking::testing
