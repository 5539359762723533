/*
 * Drives a GlyphStore through choosing a character, overwriting it, drawing or typing, and then
 * confirming, cancelling or clearing, and checks the state, the edit text, the table lines and the
 * reported edits. Commands go straight into collect(), so no pointer input is simulated, while
 * fakes record what reaches the surface, the dialogs and the listeners. The state runs from Hidden
 * through Ready to Overwriting and back, and a button's call acts only in its own state, so a test
 * has to choose and then overwrite before it can confirm. Cases looped inside one test share its
 * table and store.
 */
#include "editor/engine/glyph_store.h"

#include <gtest/gtest.h>

#include "core/virtual_clock.h"
#include "editor/engine/test_fakes.h"

namespace editor {
namespace {

using testing::RecordingCommands;
using testing::RecordingFieldListener;
using testing::RecordingSurface;
using testing::ScriptedDialogs;

// Keeps only the latest edit text and counts, but every state and edit in order, so a test can
// check how many edits were reported and in which sequence.
class RecordingStoreListener : public GlyphStoreListener {
 public:
  void drawnCodeShown(const std::string& text) override { drawnCodeEdit = text; }
  void storeStateChanged(StoreState state) override { states.push_back(state); }
  void edited(const GlyphEdit& edit) override { edits.push_back(edit); }
  void glyphStored(std::size_t drawn, std::size_t stored) override { counts = {drawn, stored}; }
  std::string drawnCodeEdit;
  std::vector<StoreState> states;
  std::vector<GlyphEdit> edits;
  std::pair<std::size_t, std::size_t> counts;
};

// Members are built in declaration order and later ones take references to earlier ones, so clock
// has to precede walker, and store has to come last.
class GlyphStoreTest : public ::testing::Test {
 protected:
  // The choice must come first, because overwrite() does nothing until the store is Ready. The
  // choice also fills the surface once, which the tests that count fills include.
  void overwriteCharacter() {
    store.characterChosen(1);
    store.overwrite();
  }

  void drawStroke(const std::vector<const char*>& commands) {
    for (const char* command : commands) store.collect(command);
  }

  // Codes 0 to 2 are the valid ones here; 3 is the first past the end.
  core::GlyphTable fontStore{{"zero", "one", "two"}};
  RecordingSurface surface;
  RecordingCommands unused;
  RecordingFieldListener fieldListener;
  DrawingField field{surface, unused, fieldListener};
  core::VirtualClock clock;
  // The clock is not advanced in these tests, so no tick fires and only the running timer matters.
  GlyphWalker walker{clock, [](const std::string&) {}};
  ScriptedDialogs dialogs;
  RecordingStoreListener listener;
  GlyphStore store{fontStore, field, walker, dialogs, listener};
};

TEST_F(GlyphStoreTest, CollectsEveryCommandWithABarInAnyState) {
  for (const char* command : {"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y4"}) store.collect(command);
  EXPECT_EQ(store.drawnCode(), "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|");
  EXPECT_EQ(listener.drawnCodeEdit, "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|");
  EXPECT_EQ(store.state(), StoreState::Hidden);
}

TEST_F(GlyphStoreTest, TypedTextIsReplacedByTheNextDrawnCommand) {
  store.collect("G1 Z0");
  // Typing replaces the shown text but not the collected commands, so the next command shows the
  // collected code again and "typed" is gone.
  store.drawnCodeEdited("typed");
  store.collect("G0 Z4");
  EXPECT_EQ(listener.drawnCodeEdit, "G1 Z0|G0 Z4|");
}

TEST_F(GlyphStoreTest, ChoiceClearsFieldAndCodeAndGoesReady) {
  store.collect("G1 Z0");
  // Zeroed so that the count below covers the choice alone.
  surface.repaints = 0;
  store.characterChosen(1);
  EXPECT_EQ(surface.fills, (std::vector<Rgb>{kBackground}));
  EXPECT_EQ(surface.repaints, 1);
  EXPECT_EQ(store.drawnCode(), "");
  EXPECT_EQ(listener.drawnCodeEdit, "");
  EXPECT_EQ(store.state(), StoreState::Ready);
}

TEST_F(GlyphStoreTest, OverwriteStopsTheWalkAndShrinksTheSizeEntry) {
  walker.startWalk();
  store.characterChosen(1);
  store.collect("G1 Z0");  // drawn while ready: kept
  store.overwrite();
  EXPECT_EQ(store.state(), StoreState::Overwriting);
  EXPECT_FALSE(walker.isRunning());
  EXPECT_EQ(fieldListener.sizeEntry, "0.1");
  EXPECT_EQ(field.sizeEntry(), "0.1");
  EXPECT_EQ(store.drawnCode(), "G1 Z0|");
  EXPECT_TRUE(surface.fills.size() == 1);  // only the choice cleared the surface
}

TEST_F(GlyphStoreTest, ConfirmStoresTheEditTextAndHides) {
  struct Case {
    const char* name;
    std::vector<const char*> drawn;
    std::optional<const char*> typed;
    const char* stored;
  };
  // The drawn case gains a closing travel whose X is the right edge plus the left margin: ink from
  // 1 to 3 gives 3 + 1 = 4. Typed text is stored exactly as it stands, with no travel or "|"
  // added.
  const Case cases[] = {
      {"drawn code",
       {"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y4", "G0 Z4"},
       {},
       "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|G0 Z4|G0 X4 Y0 Z4|"},
      {"typed text", {"G1 Z0"}, "x", "x"},
      {"spaces are not empty", {}, "  ", "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overwriteCharacter();
    for (const char* command : c.drawn) store.collect(command);
    if (c.typed) store.drawnCodeEdited(*c.typed);
    store.confirm();
    // Comparing the whole table also proves that the neighbouring lines are untouched.
    EXPECT_EQ(fontStore.lines(), (std::vector<std::string>{"zero", c.stored, "two"}));
    EXPECT_EQ(store.state(), StoreState::Hidden);
    EXPECT_EQ(listener.drawnCodeEdit, "");
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(GlyphStoreTest, ConfirmWithAnEmptyEditShowsTheMessageAndStaysOverwriting) {
  overwriteCharacter();
  store.collect("G1 Z0");
  // The edit text decides, not the collected commands: "G1 Z0|" was drawn, yet the emptied edit
  // makes confirm() refuse.
  store.drawnCodeEdited("");
  store.confirm();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "Поле пустое!\r\nначертите что-нибудь.\r\nThe field is empty!\r\ndraw something.");
  EXPECT_EQ(dialogs.messages[0].title, "0");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
  EXPECT_EQ(store.state(), StoreState::Overwriting);
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, ConfirmOutsideTheStoreStoresNothingSilently) {
  // One code below the table, the first one past its end and one far beyond. The store still goes
  // through its states and ends Hidden, so only the table write is skipped.
  for (std::int64_t code : {-1, 3, 1000}) {
    SCOPED_TRACE(code);
    store.characterChosen(code);
    store.overwrite();
    store.collect("G1 Z0");
    store.confirm();
    EXPECT_EQ(fontStore.lines(), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(store.state(), StoreState::Hidden);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(GlyphStoreTest, CancelHidesAndClearsWithoutStoring) {
  overwriteCharacter();
  store.collect("G1 Z0");
  store.cancel();
  EXPECT_EQ(store.state(), StoreState::Hidden);
  EXPECT_EQ(listener.drawnCodeEdit, "");
  // One fill comes from the choice and one from the cancel.
  EXPECT_EQ(surface.fills.size(), 2u);
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, ClearEmptiesFieldAndCodeAndStaysOverwriting) {
  overwriteCharacter();
  store.collect("G1 Z0");
  store.clear();
  EXPECT_EQ(store.state(), StoreState::Overwriting);
  EXPECT_EQ(store.drawnCode(), "");
  EXPECT_EQ(listener.drawnCodeEdit, "");
  EXPECT_EQ(surface.fills.size(), 2u);
}

TEST_F(GlyphStoreTest, ButtonsActOnlyInTheStateThatShowsThem) {
  store.overwrite();  // hidden: no Overwrite button
  EXPECT_EQ(store.state(), StoreState::Hidden);
  store.characterChosen(1);
  store.collect("G1 Z0");
  store.confirm();  // ready: no Confirm button
  store.cancel();
  store.clear();
  EXPECT_EQ(store.state(), StoreState::Ready);
  // The code would be empty had either cancel() or clear() acted while Ready.
  EXPECT_EQ(store.drawnCode(), "G1 Z0|");
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, ChoosingAgainWhileOverwritingAbandonsTheOverwrite) {
  overwriteCharacter();
  store.collect("G1 Z0");
  // Choosing the same code again still counts as a new choice and drops what was drawn.
  store.characterChosen(1);
  EXPECT_EQ(store.state(), StoreState::Ready);
  EXPECT_EQ(store.drawnCode(), "");
}

// Six edits are expected: three strokes, the store, one more stroke and the clear. Each drawing
// edit starts from the text the previous one ended with, and choosing character 2 after the
// confirm adds none because nothing is left to lose.
TEST_F(GlyphStoreTest, EveryStrokeClearAndStoreIsOneEdit) {
  overwriteCharacter();
  drawStroke({"G0 X1 Y2 Z4", "G1 Z0", "G1 X1 Y2", "G1 X3 Y2", "G0 Z4"});
  // Without a closing pen-up, the stroke's edit must still end before the next stroke's travel, so
  // that the two can be undone apart.
  drawStroke({"G0 X5 Y5 Z4", "G1 Z0", "G1 X5 Y5"});  // released off the surface: no "G0 Z4"
  drawStroke({"G0 X6 Y6 Z4", "G1 Z0", "G1 X6 Y6", "G0 Z4"});
  const std::string first = "G0 X1 Y2 Z4|G1 Z0|G1 X1 Y2|G1 X3 Y2|G0 Z4|";
  const std::string second = first + "G0 X5 Y5 Z4|G1 Z0|G1 X5 Y5|";
  const std::string third = second + "G0 X6 Y6 Z4|G1 Z0|G1 X6 Y6|G0 Z4|";
  store.confirm();
  store.characterChosen(2);
  store.overwrite();
  drawStroke({"G0 X1 Y1 Z4", "G1 Z0", "G1 X1 Y1", "G0 Z4"});
  store.clear();

  const std::string dot = "G0 X1 Y1 Z4|G1 Z0|G1 X1 Y1|G0 Z4|";
  ASSERT_EQ(listener.edits.size(), 6u);
  // Drawing edits leave both line fields empty, since the table changes only on a store.
  const auto drawing = [](std::int64_t code, std::string before, std::string after) {
    return GlyphEdit{code, std::move(before), std::move(after), {}, {}, {}};
  };
  // In the stored line the first stroke loses "G1 X1 Y2", which repeats its starting point, but
  // the dots at (5, 5) and (6, 6) keep theirs, as it is their only segment.
  const GlyphEdit expected[] = {
      drawing(1, "", first),
      drawing(1, first, second),
      drawing(1, second, third),
      // The zero-length first segment goes; the ink spans X 1 to 6, so the advance is 7.
      {1,
       third,
       "",
       "one",
       "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|G0 X5 Y5 Z4|G1 Z0|G1 X5 Y5|"
       "G0 X6 Y6 Z4|G1 Z0|G1 X6 Y6|G0 Z4|G0 X7 Y0 Z4|",
       {}},
      drawing(2, "", dot),
      drawing(2, dot, ""),
  };
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listener.edits[i].code, expected[i].code);
    EXPECT_EQ(listener.edits[i].drawingBefore, expected[i].drawingBefore);
    EXPECT_EQ(listener.edits[i].drawingAfter, expected[i].drawingAfter);
    EXPECT_EQ(listener.edits[i].lineBefore, expected[i].lineBefore);
    EXPECT_EQ(listener.edits[i].lineAfter, expected[i].lineAfter);
  }
}

TEST_F(GlyphStoreTest, StoreSimplifiesAndReportsTheCounts) {
  overwriteCharacter();
  // Eleven points on a straight line from where the pen went down: all but the last go.
  store.collect("G0 X0 Y0 Z4");
  store.collect("G1 Z0");
  for (int x = 0; x <= 10; ++x) store.collect("G1 X" + std::to_string(x) + " Y0");
  store.collect("G0 Z4");
  store.confirm();
  EXPECT_EQ(fontStore.line(1), "G0 X0 Y0 Z4|G1 Z0|G1 X10 Y0|G0 Z4|G0 X10 Y0 Z4|");
  // Drawn are 1 travel, 1 pen-down, 11 points and 1 pen-up, which makes 14. Stored are 5, the
  // closing travel included; its X is 10 because the left margin is 0.
  EXPECT_EQ(listener.counts, (std::pair<std::size_t, std::size_t>{14, 5}));
}

TEST_F(GlyphStoreTest, DiscardAndCancelKeepTheDrawingInTheEdits) {
  overwriteCharacter();
  drawStroke({"G0 X1 Y1 Z4", "G1 Z0", "G1 X2 Y1", "G0 Z4"});
  EXPECT_TRUE(store.hasUnstoredDrawing());
  store.discardDrawing();
  EXPECT_FALSE(store.hasUnstoredDrawing());
  // Typing reports no edit of its own, but the cancel that follows carries the typed text as the
  // drawing it threw away, which makes the third edit.
  store.drawnCodeEdited("typed");
  store.cancel();
  ASSERT_EQ(listener.edits.size(), 3u);
  EXPECT_EQ(listener.edits[1].drawingBefore, "G0 X1 Y1 Z4|G1 Z0|G1 X2 Y1|G0 Z4|");
  EXPECT_EQ(listener.edits[1].drawingAfter, "");
  EXPECT_EQ(listener.edits[2].drawingBefore, "typed");
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, RestoredDrawingIsRedrawnInRedWhereItWasCaptured) {
  store.characterChosen(1);
  store.restoreDrawing("G0 X1 Y2 Z4|G1 Z0|G1 X1 Y2|G1 X3 Y2|G0 Z4|");
  EXPECT_EQ(store.state(), StoreState::Overwriting);
  EXPECT_EQ(listener.drawnCodeEdit, "G0 X1 Y2 Z4|G1 Z0|G1 X1 Y2|G1 X3 Y2|G0 Z4|");
  // Glyph (1, 2) is pixel (10, 180), as the capture maps it.
  const Rgb red = kCaptureInk;
  // Two zero-length strokes mark the starting point, then X 1 to 3 becomes 20 pixels at 10 pixels
  // a unit.
  EXPECT_EQ(surface.strokes, (std::vector<testing::Stroke>{{{10, 180}, {10, 180}, red},
                                                           {{10, 180}, {10, 180}, red},
                                                           {{10, 180}, {30, 180}, red}}));
  store.collect("G0 X0 Y0 Z4");  // drawing goes on from the restored code
  EXPECT_EQ(store.drawnCode(), "G0 X1 Y2 Z4|G1 Z0|G1 X1 Y2|G1 X3 Y2|G0 Z4|G0 X0 Y0 Z4|");
  // Restoring an empty drawing leaves nothing to overwrite with, so the store goes back to Ready.
  store.restoreDrawing("");
  EXPECT_EQ(store.state(), StoreState::Ready);
}

}  // namespace
}  // namespace editor
