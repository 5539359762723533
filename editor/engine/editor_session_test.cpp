#include "editor/engine/editor_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "core/virtual_clock.h"
#include "editor/engine/test_fakes.h"
#include "testing/temp_dir.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::RecordingSurface;
using testing::RecordingView;
using testing::ScriptedDialogs;
using testing::Stroke;

class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fontPath = folder / "tiny.shom";
    std::string bytes;
    for (int code = 0; code < 70; ++code) {
      if (code == 65) bytes += "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|";
      if (code == 66) bytes += "B";
      bytes += "\r\n";
    }
    ASSERT_TRUE(core::writeFileAtomically(fontPath, bytes));
    session.start();
  }

  void openFont(const fs::path& path) {
    dialogs.openPaths.push_back(path.string());
    session.chooseFont();
  }

  testing_support::TempDir dir;
  const fs::path folder = dir.path();
  fs::path fontPath;
  core::VirtualClock clock;
  ScriptedDialogs dialogs;
  RecordingView view;
  RecordingSurface surface;
  EditorSession session{clock, dialogs, view, surface};
};

TEST_F(EditorSessionTest, StartShowsOnlyTheFontButton) {
  EXPECT_TRUE(view.chooseFontButtonVisible);
  EXPECT_FALSE(view.characterListVisible);
  EXPECT_FALSE(view.codeEditsVisible);
  EXPECT_FALSE(view.fieldVisible);
  EXPECT_EQ(view.actionButtons, StoreState::Hidden);
}

TEST_F(EditorSessionTest, RejectedExtensionShowsTheMessageTitledWithIt) {
  struct Case {
    std::string path;
    const char* title;
  };
  const Case cases[] = {
      {"/fonts/A.SHOM", "SHOM"},
      {"/fonts/font", ""},
      {"/fonts.shom/font", "shom/font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    dialogs.messages.clear();
    dialogs.openPaths.push_back(c.path);
    session.chooseFont();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Тип файла не поддерживается\r\nFile Type Not Supported");
    EXPECT_EQ(dialogs.messages[0].title, c.title);
    EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(view.chooseFontButtonVisible);
    EXPECT_FALSE(view.characterListVisible);
  }
}

TEST_F(EditorSessionTest, CancelledOpenDialogChangesNothing) {
  dialogs.openPaths.push_back(std::nullopt);
  session.chooseFont();
  EXPECT_TRUE(view.chooseFontButtonVisible);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditorSessionTest, OpeningLoadsTheFontAndFillsTheListOneSecondLater) {
  openFont(fontPath);
  EXPECT_EQ(session.fontStore().lineCount(), 70u);
  EXPECT_FALSE(view.chooseFontButtonVisible);
  EXPECT_TRUE(view.characterListVisible);
  EXPECT_TRUE(view.codeEditsVisible);
  EXPECT_FALSE(view.fieldVisible);

  clock.advanceBy(milliseconds(999));
  EXPECT_TRUE(view.characterList.empty());
  clock.advanceBy(milliseconds(1));
  ASSERT_EQ(view.characterList.size(), 70u);
  EXPECT_EQ(view.characterList[65], "A");
  EXPECT_EQ(view.characterList[66], "B ");
  EXPECT_EQ(view.characterList[67], " ");
}

TEST_F(EditorSessionTest, MissingFileOpensAnEmptyStore) {
  openFont(folder / "missing.shom");
  clock.advanceBy(milliseconds(1000));
  EXPECT_EQ(session.fontStore().lineCount(), 0u);
  EXPECT_TRUE(view.characterList.empty());
  EXPECT_FALSE(view.chooseFontButtonVisible);
}

TEST_F(EditorSessionTest, ChoosingACharacterShowsItAndRedrawsItInBlue) {
  openFont(fontPath);
  clock.advanceBy(milliseconds(1000));
  session.field().capture().move(5, 5, 0);
  session.field().capture().press(MouseButton::Left, 5, 5, kLeftButton);  // red, then cleared
  session.chooseCharacter(65);

  EXPECT_EQ(session.selectedCode(), 65);
  EXPECT_EQ(view.storedCode, "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|");
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(view.actionButtons, StoreState::Ready);
  EXPECT_TRUE(view.fieldVisible);
  EXPECT_EQ(view.codeLabel, "65");
  EXPECT_EQ(view.sizeEntry, "10");
  EXPECT_TRUE(surface.strokes.empty());  // cleared before the first tick

  clock.runUntilIdle(100);
  EXPECT_FALSE(session.walker().isRunning());
  const Rgb blue = kRedrawInk;
  EXPECT_EQ(surface.strokes,
            (std::vector<Stroke>{{{10, 176}, {10, 176}, blue}, {{10, 176}, {30, 176}, blue}}));
}

TEST_F(EditorSessionTest, ChoosingAnEmptyLineDrawsNothingButShowsTheCode) {
  openFont(fontPath);
  session.chooseCharacter(3);
  clock.runUntilIdle(100);
  EXPECT_EQ(view.storedCode, "");
  EXPECT_EQ(view.codeLabel, "3");
  EXPECT_TRUE(surface.strokes.empty());
}

TEST_F(EditorSessionTest, TypingIntoStoredCodeDuringTheWalkIsDrawnFromTheNextTick) {
  openFont(fontPath);
  session.chooseCharacter(65);
  clock.advanceBy(milliseconds(1));  // the travel
  session.storedCodeEdited("G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|");
  clock.runUntilIdle(100);
  // Command 1 of the new text lowers the pen at the first glyph's travel point, command 2
  // draws, and the final empty command leaves a dot where the lowered pen stands.
  EXPECT_EQ(surface.strokes, (std::vector<Stroke>{{{10, 176}, {10, 176}, kRedrawInk},
                                                  {{10, 176}, {50, 196}, kRedrawInk},
                                                  {{50, 196}, {50, 196}, kRedrawInk}}));
}

TEST_F(EditorSessionTest, DrawnGlyphReplacesTheLineAndIsSavedAtClose) {
  openFont(fontPath);
  session.chooseCharacter(66);
  clock.runUntilIdle(100);
  session.overwrite();
  StrokeCapture& capture = session.field().capture();
  capture.move(100, 200, 0);
  capture.press(MouseButton::Left, 100, 200, kLeftButton);
  capture.move(110, 190, kLeftButton);
  capture.release(110, 190, 0);
  session.confirm();
  EXPECT_EQ(session.fontStore().line(66), "G0 X10 Y0 Z4|G1 Z0|G1 X10 Y0|G1 X11 Y1|G0 Z4|");
  EXPECT_EQ(view.actionButtons, StoreState::Hidden);
  EXPECT_EQ(view.storedCode, "B");  // until the character is chosen again

  const fs::path saved = folder / "saved.shom";
  dialogs.answers = {Answer::Ok};
  dialogs.savePaths = {saved.string()};
  EXPECT_TRUE(session.close());
  std::string expected = *core::readWholeFile(fontPath);
  expected.replace(expected.find("B\r\n"), 1, "G0 X10 Y0 Z4|G1 Z0|G1 X10 Y0|G1 X11 Y1|G0 Z4|");
  EXPECT_EQ(core::readWholeFile(saved), expected);
}

TEST_F(EditorSessionTest, RedrawFormulaFailureShowsTheEditorMessage) {
  openFont(fontPath);
  session.chooseCharacter(65);
  session.sizeEntryEdited("1e400");
  clock.advanceBy(milliseconds(1));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "String-Debug");
  EXPECT_EQ(dialogs.messages[0].text,
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 2");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
}

TEST_F(EditorSessionTest, ShowFieldHidesOnlyForTheIntegerZero) {
  struct Case {
    core::Value value;
    bool visible;
  };
  const Case cases[] = {
      {core::Value(0), false},  {core::Value(1), true},   {core::Value(10), true},
      {core::Value(0.0), true}, {core::Value("0"), true}, {core::Value(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toText());
    session.field().showField(c.value);
    EXPECT_EQ(view.fieldVisible, c.visible);
  }
}

TEST_F(EditorSessionTest, SizeEntryShowsTheValueAsText) {
  session.field().setSizeEntry(core::Value(10));
  EXPECT_EQ(view.sizeEntry, "10");
  session.field().setSizeEntry(core::Value(0.1));
  EXPECT_EQ(view.sizeEntry, "0.1");
}

}  // namespace
}  // namespace editor
