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

class RecordingStoreListener : public GlyphStoreListener {
 public:
  void drawnCodeShown(const std::string& text) override { drawnCodeEdit = text; }
  void storeStateChanged(StoreState state) override { states.push_back(state); }
  std::string drawnCodeEdit;
  std::vector<StoreState> states;
};

class GlyphStoreTest : public ::testing::Test {
 protected:
  void overwriteCharacter() {
    store.characterChosen();
    store.overwrite();
  }

  core::GlyphTable fontStore{{"zero", "one", "two"}};
  RecordingSurface surface;
  RecordingCommands unused;
  RecordingFieldListener fieldListener;
  DrawingField field{surface, unused, fieldListener};
  core::VirtualClock clock;
  GlyphWalker walker{clock, [] { return std::string("A|B|C|"); }, [](const std::string&) {}};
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
  store.drawnCodeEdited("typed");
  store.collect("G0 Z4");
  EXPECT_EQ(listener.drawnCodeEdit, "G1 Z0|G0 Z4|");
}

TEST_F(GlyphStoreTest, ChoiceClearsFieldAndCodeAndGoesReady) {
  store.collect("G1 Z0");
  surface.repaints = 0;
  store.characterChosen();
  EXPECT_EQ(surface.fills, (std::vector<Rgb>{kBackground}));
  EXPECT_EQ(surface.repaints, 1);
  EXPECT_EQ(store.drawnCode(), "");
  EXPECT_EQ(listener.drawnCodeEdit, "");
  EXPECT_EQ(store.state(), StoreState::Ready);
}

TEST_F(GlyphStoreTest, OverwriteStopsTheWalkAndShrinksTheSizeEntry) {
  walker.startWalk();
  store.characterChosen();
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
  const Case cases[] = {
      {"drawn code",
       {"G0 X1 Y2 Z4", "G1 Z0", "G1 X3 Y4", "G0 Z4"},
       {},
       "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y4|G0 Z4|"},
      {"typed text", {"G1 Z0"}, "x", "x"},
      {"spaces are not empty", {}, "  ", "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overwriteCharacter();
    for (const char* command : c.drawn) store.collect(command);
    if (c.typed) store.drawnCodeEdited(*c.typed);
    store.confirm(1);
    EXPECT_EQ(fontStore.lines(), (std::vector<std::string>{"zero", c.stored, "two"}));
    EXPECT_EQ(store.state(), StoreState::Hidden);
    EXPECT_EQ(listener.drawnCodeEdit, "");
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(GlyphStoreTest, ConfirmWithAnEmptyEditShowsTheMessageAndStaysOverwriting) {
  overwriteCharacter();
  store.collect("G1 Z0");
  store.drawnCodeEdited("");
  store.confirm(1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "Поле пустое!\r\nначертите что-нибудь.\r\nThe field is empty!\r\ndraw something.");
  EXPECT_EQ(dialogs.messages[0].title, "0");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
  EXPECT_EQ(store.state(), StoreState::Overwriting);
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, ConfirmOutsideTheStoreStoresNothingSilently) {
  for (std::int64_t code : {-1, 3, 1000}) {
    SCOPED_TRACE(code);
    overwriteCharacter();
    store.collect("G1 Z0");
    store.confirm(code);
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
  store.characterChosen();
  store.collect("G1 Z0");
  store.confirm(1);  // ready: no Confirm button
  store.cancel();
  store.clear();
  EXPECT_EQ(store.state(), StoreState::Ready);
  EXPECT_EQ(store.drawnCode(), "G1 Z0|");
  EXPECT_EQ(fontStore.line(1), "one");
}

TEST_F(GlyphStoreTest, ChoosingAgainWhileOverwritingAbandonsTheOverwrite) {
  overwriteCharacter();
  store.collect("G1 Z0");
  store.characterChosen();
  EXPECT_EQ(store.state(), StoreState::Ready);
  EXPECT_EQ(store.drawnCode(), "");
}

}  // namespace
}  // namespace editor
