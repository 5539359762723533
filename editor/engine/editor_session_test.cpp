#include "editor/engine/editor_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/virtual_clock.h"
#include "editor/engine/test_fakes.h"
#include "testing/memory_file_system.h"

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
    files.addFile(fontPath, bytes);
    session.start();
  }

  void openFont(const fs::path& path) {
    dialogs.openPaths.push_back(path.string());
    session.chooseFont();
  }

  const fs::path folder = "/fonts";
  testing_support::MemoryFileSystem files;
  fs::path fontPath;
  core::VirtualClock clock;
  ScriptedDialogs dialogs;
  RecordingView view;
  RecordingSurface surface;
  EditorSession session{clock, files, dialogs, view, surface};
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

TEST_F(EditorSessionTest, AMistypedNameOrAFileThatIsNoFontIsRefusedAndChangesNothing) {
  files.addFile(folder / "empty.shom", "");
  for (const char* name : {"missing.shom", "empty.shom"}) {
    SCOPED_TRACE(name);
    dialogs.messages.clear();
    EXPECT_FALSE(session.openFont((folder / name).string()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find((folder / name).string()), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].title, "");
    EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
    clock.advanceBy(milliseconds(1000));
    EXPECT_EQ(session.fontStore().lineCount(), 0u);
    EXPECT_TRUE(view.chooseFontButtonVisible);
    EXPECT_FALSE(view.characterListVisible);
    EXPECT_EQ(view.title, "Strokesmith ");
  }
  // The user may still open the right one, and closing asks nothing: nothing was changed.
  EXPECT_TRUE(session.openFont(fontPath.string()));
  EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
  dialogs.messages.clear();
  EXPECT_TRUE(session.close());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditorSessionTest, AFileWithoutGlyphsOpensOnlyWhenTheUserAgrees) {
  const fs::path notes = folder / "notes.shom";
  files.addFile(notes, "Dear diary,\r\ntoday\r\n");
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(session.openFont(notes.string()));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_TRUE(view.chooseFontButtonVisible);
  dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(session.openFont(notes.string()));
  EXPECT_EQ(session.fontStore().lineCount(), 2u);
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
  // Simplified (the zero-length first segment goes) and ended with the travel to the advance.
  const std::string stored = "G0 X10 Y0 Z4|G1 Z0|G1 X11 Y1|G0 Z4|G0 X21 Y0 Z4|";
  EXPECT_EQ(session.fontStore().line(66), stored);
  EXPECT_EQ(view.actionButtons, StoreState::Hidden);
  EXPECT_EQ(view.storedCode, "B");         // until the character is chosen again
  EXPECT_EQ(view.characterList[66], "B");  // now a defined glyph
  EXPECT_EQ(view.storeCounts, (std::pair<std::size_t, std::size_t>{5, 5}));
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");

  std::string expected = *files.file(fontPath);
  expected.replace(expected.find("B\r\n"), 1, stored);
  dialogs.answers = {Answer::Save};
  EXPECT_TRUE(session.close());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Сохранить изменения?\r\nSave changes?");
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::SaveDiscardCancel);
  EXPECT_EQ(dialogs.saveDialogs, 0);  // the font's own file
  EXPECT_EQ(files.file(fontPath), expected);
}

TEST_F(EditorSessionTest, CloseWithUnsavedChangesCanBeCancelledOrDiscarded) {
  openFont(fontPath);
  const std::string before = *files.file(fontPath);
  session.chooseCharacter(66);
  session.overwrite();
  session.drawnCodeEdited("x");
  session.confirm();
  session.drawnCodeEdited("unstored");

  // Cancel at either question keeps the window and everything in it.
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(session.close());
  dialogs.answers = {Answer::Ok, Answer::Cancel};
  EXPECT_FALSE(session.close());
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0].text, kUnstoredDrawingAtClose);
  EXPECT_EQ(dialogs.messages[2].buttons, Buttons::SaveDiscardCancel);
  EXPECT_EQ(session.fontStore().line(66), "x");
  EXPECT_TRUE(session.store().hasUnstoredDrawing());

  dialogs.answers = {Answer::Ok, Answer::Discard};
  EXPECT_TRUE(session.close());
  EXPECT_EQ(files.file(fontPath), before);
}

TEST_F(EditorSessionTest, SaveAnyTimeClearsTheMarkAndSaveAsProposesTheFontsName) {
  openFont(fontPath);
  session.chooseCharacter(66);
  session.overwrite();
  session.drawnCodeEdited("x");
  session.confirm();
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");
  EXPECT_TRUE(session.save());
  EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
  EXPECT_EQ(core::GlyphTable::fromBytes(*files.file(fontPath)).line(66), "x");

  dialogs.savePaths = {(folder / "copy.shom").string()};
  EXPECT_TRUE(session.saveAs());
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{fontPath.string()}));
  EXPECT_EQ(view.title, "copy.shom - Strokesmith");
  EXPECT_TRUE(session.close());  // nothing unsaved: no question
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditorSessionTest, ChoosingAnotherCharacterAsksBeforeTheDrawingGoes) {
  openFont(fontPath);
  session.chooseCharacter(65);
  StrokeCapture& capture = session.field().capture();
  capture.move(100, 200, 0);
  capture.press(MouseButton::Left, 100, 200, kLeftButton);
  capture.release(100, 200, 0);
  const std::string drawing = view.drawnCode;

  dialogs.answers = {Answer::Cancel};
  session.chooseCharacter(66);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kUnstoredDrawingQuestion);
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(session.selectedCode(), 65);
  EXPECT_EQ(view.currentCharacter, 65);  // the list goes back
  EXPECT_EQ(view.drawnCode, drawing);

  dialogs.answers = {Answer::Ok};
  session.chooseCharacter(66);
  EXPECT_EQ(session.selectedCode(), 66);
  EXPECT_EQ(view.drawnCode, "");

  session.undo();  // the discard
  EXPECT_EQ(session.selectedCode(), 65);
  EXPECT_EQ(view.currentCharacter, 65);
  EXPECT_EQ(view.drawnCode, drawing);
  EXPECT_EQ(view.actionButtons, StoreState::Overwriting);
  EXPECT_EQ(surface.strokes.back(), (Stroke{{100, 200}, {100, 200}, kCaptureInk}));
}

TEST_F(EditorSessionTest, UndoAndRedoWalkTheSessionAcrossCharacters) {
  openFont(fontPath);
  clock.advanceBy(milliseconds(1000));  // the list
  StrokeCapture& capture = session.field().capture();
  const auto stroke = [&](int x, int y) {
    capture.move(x, y, 0);
    capture.press(MouseButton::Left, x, y, kLeftButton);
    capture.move(x + 10, y, kLeftButton);
    capture.release(x + 10, y, 0);
  };
  session.chooseCharacter(66);
  session.overwrite();
  stroke(0, 200);
  session.confirm();
  const std::string stored66 = session.fontStore().line(66);
  session.chooseCharacter(67);
  stroke(0, 190);
  stroke(0, 180);
  const std::string twoStrokes = view.drawnCode;
  session.overwrite();
  session.clear();
  EXPECT_EQ(view.drawnCode, "");

  session.undo();  // the clear
  EXPECT_EQ(view.drawnCode, twoStrokes);
  session.undo();  // the second stroke
  EXPECT_EQ(view.drawnCode, "G0 X0 Y1 Z4|G1 Z0|G1 X0 Y1|G1 X1 Y1|G0 Z4|");
  session.undo();  // the first
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(session.selectedCode(), 67);
  session.undo();  // the store of 66: its line comes back, and so does the drawing
  EXPECT_EQ(session.selectedCode(), 66);
  EXPECT_EQ(view.currentCharacter, 66);
  EXPECT_EQ(session.fontStore().line(66), "B");
  EXPECT_EQ(view.storedCode, "B");
  EXPECT_EQ(view.drawnCode, "G0 X0 Y0 Z4|G1 Z0|G1 X0 Y0|G1 X1 Y0|G0 Z4|");
  EXPECT_EQ(view.characterList[66], "B ");
  EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
  EXPECT_EQ(view.undoAvailable, (std::pair{true, true}));
  session.undo();  // the stroke on 66
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(view.undoAvailable, (std::pair{false, true}));
  session.undo();  // nothing more
  EXPECT_EQ(session.selectedCode(), 66);

  session.redo();
  session.redo();  // the store again
  EXPECT_EQ(session.fontStore().line(66), stored66);
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");
  session.redo();
  session.redo();
  session.redo();
  EXPECT_EQ(session.selectedCode(), 67);
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(view.undoAvailable, (std::pair{true, false}));

  // A new edit drops what was undone.
  session.undo();
  stroke(0, 100);
  EXPECT_FALSE(view.undoAvailable.second);
}

TEST_F(EditorSessionTest, GuidesShowTheFontsHeightsAndTheGlyphsAdvance) {
  std::string bytes;
  for (int code = 0; code < 128; ++code) {
    if (code == 'H') bytes += "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y14|G0 Z4|G0 X5 Y0 Z4|";
    if (code == 'x') bytes += "G0 X1 Y0 Z4|G1 Z0|G1 X4 Y9|G0 Z4|G0 X6 Y0 Z4|";
    bytes += "\r\n";
  }
  const fs::path path = folder / "heights.shom";
  files.addFile(path, bytes);
  openFont(path);
  session.chooseCharacter('x');
  EXPECT_EQ(view.guides, (FieldGuides{200, 60, 110, 60}));
  session.chooseCharacter('a');  // empty: no advance
  EXPECT_EQ(view.guides, (FieldGuides{200, 60, 110, std::nullopt}));
  StrokeCapture& capture = session.field().capture();
  capture.move(20, 200, 0);
  capture.press(MouseButton::Left, 20, 200, kLeftButton);
  capture.move(80, 200, kLeftButton);
  capture.release(80, 200, 0);
  EXPECT_EQ(view.guides.advanceColumn, 100);  // ink 2 to 8, margin 2 repeated
}

// A full disk, a vanished file: what the user stored stays in the editor until it is written.
TEST_F(EditorSessionTest, FailedSavesLoseNoStoredGlyph) {
  openFont(fontPath);
  const std::string before = *files.file(fontPath);
  session.chooseCharacter(66);
  session.overwrite();
  session.drawnCodeEdited("drawn");
  session.confirm();

  files.setDiskFull(true);
  dialogs.answers = {Answer::Save, Answer::Cancel};  // save at close; then back to editing
  EXPECT_FALSE(session.close());
  files.setDiskFull(false);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[1].text.find("The font could not be written to\r\n" +
                                          fontPath.string() + "\r\n(No space left on device)"),
            std::string::npos)
      << dialogs.messages[1].text;
  EXPECT_EQ(files.file(fontPath), before);
  EXPECT_EQ(session.fontStore().line(66), "drawn");
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");

  files.remove(fontPath);  // gone while the editor had it open: Save puts it back
  EXPECT_TRUE(session.save());
  EXPECT_EQ(core::GlyphTable::fromBytes(*files.file(fontPath)).line(66), "drawn");
  EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
}

TEST_F(EditorSessionTest, SampleTextIsDrawnWithTheFontAsEdited) {
  openFont(fontPath);
  session.sampleTextEdited("AB");
  // 'A' draws from (1, 2) to (3, 2) on the first line, base row 20; 'B' is not a glyph yet.
  const std::vector<SampleSegment> onlyA{{{1, 18}, {1, 18}}, {{1, 18}, {3, 18}}};
  EXPECT_EQ(view.sample, onlyA);

  session.chooseCharacter(66);
  session.overwrite();
  session.drawnCodeEdited("G0 X0 Y0 Z4|G1 Z0|G1 X1 Y0|G0 Z4|");
  session.confirm();
  std::vector<SampleSegment> withB = onlyA;
  withB.push_back({{3, 20}, {3, 20}});  // 'B' starts where 'A' reached
  withB.push_back({{3, 20}, {4, 20}});
  EXPECT_EQ(view.sample, withB);
  session.undo();
  EXPECT_EQ(view.sample, onlyA);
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
