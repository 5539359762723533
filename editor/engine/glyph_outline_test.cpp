/*
 * Runs glyph lines through reading and writing, then applies the edits one at a time. The first
 * table pairs a line with its outline and the text written back, which differs from the line where
 * reading drops or completes something. The second starts each case from the same outline and
 * compares all strokes, so an edit that also touches a neighbour fails.
 */
#include "editor/engine/glyph_outline.h"

#include <gtest/gtest.h>

#include <functional>

namespace editor {
namespace {

using Points = std::vector<OutlinePoint>;

TEST(GlyphOutlineTest, ReadsStrokesAndTheTrailingTravel) {
  struct Case {
    const char* line;
    GlyphOutline outline;
    const char* written;  // as the drawing field writes it
  };
  // Writing ends a stroke with "G0 Z4" even when the line left the pen lowered, as in the "G1 X3
  // Y4" case. A dot keeps its one point and is written as a travel, "G1 Z0" and "G0 Z4".
  const Case cases[] = {
      {"G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|",
       {{Points{{2, 0}, {2, 10}, {10, 10}}}, OutlinePoint{12, 0}},
       "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|"},
      // As captured: the press repeats the travel point; the repeat goes.
      {"G0 X1 Y2 Z4|G1 Z0|G1 X1 Y2|G1 X3 Y2|G0 Z4|",
       {{Points{{1, 2}, {3, 2}}}, std::nullopt},
       "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|"},
      // Two strokes and a dot; travels between strokes go.
      {"G0 X1 Y1 Z4|G1 Z0|G1 X2 Y2|G0 Z4|G0 X5 Y5 Z4|G0 X4 Y0 Z4|G1 Z0|G1 X4 Y3|G0 Z4|"
       "G0 X7 Y7 Z4|G1 Z0|G0 Z4|",
       {{Points{{1, 1}, {2, 2}}, Points{{4, 0}, {4, 3}}, Points{{7, 7}}}, std::nullopt},
       "G0 X1 Y1 Z4|G1 Z0|G1 X2 Y2|G0 Z4|G0 X4 Y0 Z4|G1 Z0|G1 X4 Y3|G0 Z4|G0 X7 Y7 Z4|G1 Z0|"
       "G0 Z4|"},
      // A command without Z word before the pen is lowered is a travel, as the reader reads it.
      {"G1 X3 Y4|G1 Z0|G1 X5 Y4|",
       {{Points{{3, 4}, {5, 4}}}, std::nullopt},
       "G0 X3 Y4 Z4|G1 Z0|G1 X5 Y4|G0 Z4|"},
      {"", {}, ""},
      {"G0 X6 Y0 Z4|", {{}, OutlinePoint{6, 0}}, "G0 X6 Y0 Z4|"},
      {"G0 X-1.5 Y-7 Z4|G1 Z0|G1 X0.25 Y-7|G0 Z4|",
       {{Points{{-1.5, -7}, {0.25, -7}}}, std::nullopt},
       "G0 X-1.5 Y-7 Z4|G1 Z0|G1 X0.25 Y-7|G0 Z4|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const GlyphOutline outline = readOutline(c.line);
    EXPECT_EQ(outline, c.outline);
    EXPECT_EQ(writeOutline(outline), c.written);
    EXPECT_EQ(readOutline(writeOutline(outline)), outline);  // the written form reads back
  }
}

TEST(GlyphOutlineTest, EditsChangeOnlyWhatTheyNameAndRefuseWhatIsNotThere) {
  // A stroke of three points, a dot and a trailing travel, so the cases can reach past the end of
  // a stroke and past the end of the list.
  const GlyphOutline start{{Points{{0, 0}, {1, 1}, {2, 0}}, Points{{5, 5}}}, OutlinePoint{8, 0}};
  struct Case {
    const char* name;
    std::function<bool(GlyphOutline&)> edit;
    bool done;
    std::vector<Points> strokes;
  };
  const Case cases[] = {
      {"move",
       [](GlyphOutline& o) {
         return movePoint(o, {0, 1}, {1, 3});
       },
       true,
       {Points{{0, 0}, {1, 3}, {2, 0}}, Points{{5, 5}}}},
      {"delete",
       [](GlyphOutline& o) {
         // The second point becomes the stroke's start.
         return deletePoint(o, {0, 0});
       },
       true,
       {Points{{1, 1}, {2, 0}}, Points{{5, 5}}}},
      {"delete the last point of a stroke",
       [](GlyphOutline& o) {
         // The dot has no other point, so its stroke goes with it and one stroke remains.
         return deletePoint(o, {1, 0});
       },
       true,
       {Points{{0, 0}, {1, 1}, {2, 0}}}},
      {"insert",
       [](GlyphOutline& o) {
         // The new point takes place 2 and (2, 0) moves to 3.
         return insertPoint(o, {0, 2}, {1.5, 0.5});
       },
       true,
       {Points{{0, 0}, {1, 1}, {1.5, 0.5}, {2, 0}}, Points{{5, 5}}}},
      {"insert at the end",
       [](GlyphOutline& o) {
         // Index 1 equals the dot's size, the highest place an insert accepts.
         return insertPoint(o, {1, 1}, {6, 6});
       },
       true,
       {Points{{0, 0}, {1, 1}, {2, 0}}, Points{{5, 5}, {6, 6}}}},
      {"delete stroke", [](GlyphOutline& o) { return deleteStroke(o, 0); }, true, {Points{{5, 5}}}},
      {"reverse",
       [](GlyphOutline& o) { return reverseStroke(o, 0); },
       true,
       {Points{{2, 0}, {1, 1}, {0, 0}}, Points{{5, 5}}}},
      {"move past the stroke",
       [](GlyphOutline& o) {
         // Index 3 is one past the last point: a place to insert at, but not a point to move.
         return movePoint(o, {0, 3}, {1, 1});
       },
       false, start.strokes},
      {"delete past the strokes",
       [](GlyphOutline& o) {
         return deletePoint(o, {2, 0});
       },
       false, start.strokes},
      {"insert past the end",
       [](GlyphOutline& o) {
         // The dot has one point, so place 2 would leave a gap at 1.
         return insertPoint(o, {1, 2}, {1, 1});
       },
       false, start.strokes},
      {"delete stroke 2", [](GlyphOutline& o) { return deleteStroke(o, 2); }, false, start.strokes},
      {"reverse stroke 5", [](GlyphOutline& o) { return reverseStroke(o, 5); }, false,
       start.strokes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphOutline outline = start;
    EXPECT_EQ(c.edit(outline), c.done);
    EXPECT_EQ(outline.strokes, c.strokes);
    // Editing strokes must leave the advance alone, even when a whole stroke goes.
    EXPECT_EQ(outline.trailingTravel, start.trailingTravel);
  }
}

}  // namespace
}  // namespace editor
