/*
 * Exercises PointEditing on one L-shaped glyph by sending presses and drags at pixel positions and
 * comparing the selection, the returned effect and the written line. At home a glyph unit is 10
 * pixels and rows count downwards from 200, so glyph (x, y) lies at pixel (10x, 200 - 10y). Each
 * test starts with the glyph freshly shown and nothing selected.
 */
#include "editor/engine/point_editing.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// An L: (2, 0) up to (2, 10), across to (10, 10); at home (2, 0) is pixel (20, 200).
constexpr const char* kGlyph = "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|";

// editing keeps references to mapping and grid, so both are declared before it, and a test can
// assign to them to change the view or the snapping under it.
class PointEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { editing.show(kGlyph); }
  FieldMapping mapping;
  FieldGrid grid;
  PointEditing editing{mapping, grid};
};

TEST_F(PointEditingTest, APressSelectsTheNearestPointWithinAFewPixels) {
  struct Case {
    FieldMapping view;
    double column, row;
    std::optional<PointRef> selected;
  };
  // In the zoomed view a unit is 40 pixels, so (2, 10) lies at column 100 + 80 and row 300 - 400.
  // The reach stays 6 pixels there: 3 off hits and 10 off misses.
  const Case cases[] = {
      {{}, 20, 200, PointRef{0, 0}},
      {{}, 24, 196, PointRef{0, 0}},  // 5.7 pixels away
      {{}, 25, 195, std::nullopt},    // 7.1 pixels away: nothing
      {{}, 99, 101, PointRef{0, 2}},
      {{4, 100, 300}, 100 + 80 + 3, 300 - 400, PointRef{0, 1}},  // (2, 10) zoomed in
      {{4, 100, 300}, 100 + 80 + 10, 300 - 400, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
    mapping = c.view;
    // Shown again so that no selection carries over from the previous case.
    editing.show(kGlyph);
    editing.press(c.column, c.row, false, false);
    EXPECT_EQ(editing.selected(), c.selected);
    editing.release();
  }
}

TEST_F(PointEditingTest, ADragMovesThePointKeepingItsPlaceUnderTheCursorAndSnaps) {
  // Grabbed 3 pixels right of the point: it does not jump to the cursor.
  EXPECT_EQ(editing.press(23, 100, false, false), PointEditing::Effect::Selected);
  // The offset of -3 turns column 33 into 30, which is X 3, and row 80 is Y 12.
  EXPECT_EQ(editing.drag(33, 80, false), PointEditing::Effect::Changed);
  EXPECT_EQ(editing.selectedPoint(), (OutlinePoint{3, 12}));
  grid = {0.5, true};
  editing.drag(36, 79, false);  // 3.3, 12.1 snaps to 3.5, 12
  EXPECT_EQ(editing.selectedPoint(), (OutlinePoint{3.5, 12}));
  editing.drag(36, 79, true);  // Shift lets it off the grid
  EXPECT_EQ(editing.selectedPoint(), (OutlinePoint{3.3, 12.1}));
  // Several drag steps end in a single release, which reports them as one edit.
  EXPECT_TRUE(editing.release());
  EXPECT_EQ(editing.line(), "G0 X2 Y0 Z4|G1 Z0|G1 X3.3 Y12.1|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|");

  // A press and release without a move changes nothing.
  editing.press(100, 100, false, false);
  EXPECT_FALSE(editing.release());
}

TEST_F(PointEditingTest, CtrlOnASegmentInsertsAPointThereAndPressElsewhereDeselects) {
  // The press is halfway along the top segment, columns 20 to 100, so the point lands at X 6 on
  // the line itself, not at the cursor's row.
  EXPECT_EQ(editing.press(60, 101, true, false), PointEditing::Effect::Changed);
  EXPECT_EQ(editing.selected(), (PointRef{0, 2}));
  // True without any drag, because the insertion already changed the glyph.
  EXPECT_TRUE(editing.release());
  EXPECT_EQ(editing.line(), "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X6 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|");
  // Without Ctrl a press off every point only drops the selection.
  EXPECT_EQ(editing.press(60, 150, false, false), PointEditing::Effect::Selected);
  EXPECT_EQ(editing.selected(), std::nullopt);
  // The effect is None this time because no selection was left to drop.
  EXPECT_EQ(editing.press(60, 150, false, false), PointEditing::Effect::None);
}

TEST_F(PointEditingTest, TheAdvanceLineDragsTheAdvance) {
  EXPECT_EQ(editing.advance(), 12);
  // The line is at column 120, so the offset is -1 and the drag to 151 gives 150, X 15. The rows
  // have no influence, and the travel keeps its Y of 0.
  editing.press(121, 300, false, false);
  editing.drag(151, 250, false);
  EXPECT_TRUE(editing.release());
  EXPECT_EQ(editing.advance(), 15);
  EXPECT_EQ(editing.line(), "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X15 Y0 Z4|");
  // Typed; a glyph without trailing travel gets one on the baseline.
  PointEditing other{mapping, grid};
  other.show("G0 X1 Y1 Z4|G1 Z0|G1 X3 Y1|G0 Z4|");
  EXPECT_EQ(other.setAdvance(5), PointEditing::Effect::Changed);
  EXPECT_EQ(other.line(), "G0 X1 Y1 Z4|G1 Z0|G1 X3 Y1|G0 Z4|G0 X5 Y0 Z4|");
  // The travel is already at X 5, so nothing is edited.
  EXPECT_EQ(other.setAdvance(5), PointEditing::Effect::None);
}

TEST_F(PointEditingTest, EditsOfTheSelectionNeedASelection) {
  EXPECT_EQ(editing.deleteSelectedPoint(), PointEditing::Effect::None);
  EXPECT_EQ(editing.reverseSelectedStroke(), PointEditing::Effect::None);
  EXPECT_EQ(editing.moveSelectedTo({1, 1}), PointEditing::Effect::None);
  editing.press(20, 100, false, false);  // (2, 10)
  editing.release();
  // The middle of three points keeps its index, 2 - 1 = 1, and the trailing travel is not part of
  // the stroke.
  EXPECT_EQ(editing.reverseSelectedStroke(), PointEditing::Effect::Changed);
  EXPECT_EQ(editing.selectedPoint(), (OutlinePoint{2, 10}));  // the same point, now second
  EXPECT_EQ(editing.line(), "G0 X10 Y10 Z4|G1 Z0|G1 X2 Y10|G1 X2 Y0|G0 Z4|G0 X12 Y0 Z4|");
  EXPECT_EQ(editing.deleteSelectedPoint(), PointEditing::Effect::Changed);
  EXPECT_EQ(editing.line(), "G0 X10 Y10 Z4|G1 Z0|G1 X2 Y0|G0 Z4|G0 X12 Y0 Z4|");
  // The deletion dropped the selection, so a point must be pressed again before its stroke can be
  // deleted.
  editing.press(20, 200, false, false);
  EXPECT_EQ(editing.deleteSelectedStroke(), PointEditing::Effect::Changed);
  // The trailing travel outlives the last stroke, so the glyph keeps its advance.
  EXPECT_EQ(editing.line(), "G0 X12 Y0 Z4|");
}

}  // namespace
}  // namespace editor
