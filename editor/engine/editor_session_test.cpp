/*
 * Drives an editor session from the window's side and checks what reaches the view, the dialogs,
 * the drawing surface and the files, with fakes and a virtual clock in place of the real ones. A
 * test queues paths and answers in the scripted dialogs before the call that will ask for them,
 * then reads back the recorded messages in order. Delayed work, such as filling the list and
 * walking a glyph, moves on when the clock is advanced. The first fixture starts with no font
 * open; the second builds on it with a glyph chosen and the point tool active.
 */
#include "editor/engine/editor_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/number_text.h"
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

// The members after the helper are the session's surroundings. A test reads results from the view,
// surface, dialogs and files, and reaches into the session mostly for the font's lines and the
// chosen code.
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

  // Goes through the font button and the open dialog, so the path has to be queued before
  // chooseFont asks for it. Tests that need the returned success call session.openFont instead.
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
  // Declared last because the constructor takes the members above by reference: they are built
  // before the session and destroyed after it. Moving this line up would hand the session objects
  // that don't exist yet.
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
  // The extension is what follows the last dot of the whole path, compared with case. So SHOM in
  // capitals is refused, a path without a dot gives an empty title, and a dot in a folder name
  // makes "shom/font" the extension.
  const Case cases[] = {
      {"/fonts/A.SHOM", "SHOM"},
      {"/fonts/font", ""},
      {"/fonts.shom/font", "shom/font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The messages pile up across cases, so they are emptied for the size check to count this case
    // alone.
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

// An empty optional stands for the dialog being cancelled, which has to differ from an empty path:
// no refusal message may appear.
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

  // The two steps pin the delay from both sides: at 999 ms the list is still empty, and the 1000th
  // ms fills it. The list control itself is visible straight after opening.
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
  // One path doesn't exist and the other is a file of zero bytes; both end in a message with an Ok
  // button that contains the path, not in a question.
  for (const char* name : {"missing.shom", "empty.shom"}) {
    SCOPED_TRACE(name);
    dialogs.messages.clear();
    EXPECT_FALSE(session.openFont((folder / name).string()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find((folder / name).string()), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].title, "");
    EXPECT_EQ(dialogs.messages[0].buttons, Buttons::Ok);
    // Waits out the list delay, so a fill wrongly started by a refused font would show up in the
    // checks below.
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
  // Text without a single glyph is doubtful but not refused: the user is asked. Cancel leaves the
  // window as it was, with the font button still there, and Ok opens the same two lines of text as
  // a font.
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(session.openFont(notes.string()));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_TRUE(view.chooseFontButtonVisible);
  dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(session.openFont(notes.string()));
  EXPECT_EQ(session.fontStore().lineCount(), 2u);
}

// Choosing shows both codes, the label and the field at once, while the strokes come later from
// the clock. The surface therefore has to be empty right after the call and filled after the walk.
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
  // At the starting view a unit is ten pixels and Y 0 lies on row 200, so the point (1, 2) is the
  // pixel (10, 180). Lowering the pen there leaves a dot, the next command draws to (3, 2) at (30,
  // 180), and the final lift draws nothing.
  EXPECT_EQ(surface.strokes,
            (std::vector<Stroke>{{{10, 180}, {10, 180}, blue}, {{10, 180}, {30, 180}, blue}}));
}

TEST_F(EditorSessionTest, ChoosingAnEmptyLineDrawsNothingButShowsTheCode) {
  openFont(fontPath);
  session.chooseCharacter(3);
  clock.runUntilIdle(100);
  EXPECT_EQ(view.storedCode, "");
  EXPECT_EQ(view.codeLabel, "3");
  EXPECT_TRUE(surface.strokes.empty());
}

// The walk takes one command a tick and keeps its position when the text changes under it. One
// tick has already consumed command 0, so the new text's own travel to (0, 0) is skipped and
// drawing starts from (10, 180).
TEST_F(EditorSessionTest, TypingIntoStoredCodeDuringTheWalkIsDrawnFromTheNextTick) {
  openFont(fontPath);
  session.chooseCharacter(65);
  clock.advanceBy(milliseconds(1));  // the travel
  session.storedCodeEdited("G0 X0 Y0 Z4|G1 Z0|G1 X5 Y0|");
  clock.runUntilIdle(100);
  // Command 1 of the new text lowers the pen at the first glyph's travel point, command 2
  // draws, and the final empty command leaves a dot where the lowered pen stands.
  EXPECT_EQ(surface.strokes, (std::vector<Stroke>{{{10, 180}, {10, 180}, kRedrawInk},
                                                  {{10, 180}, {50, 200}, kRedrawInk},
                                                  {{50, 200}, {50, 200}, kRedrawInk}}));
}

TEST_F(EditorSessionTest, DrawnGlyphReplacesTheLineAndIsSavedAtClose) {
  openFont(fontPath);
  session.chooseCharacter(66);
  clock.runUntilIdle(100);
  session.overwrite();
  StrokeCapture& capture = session.field().capture();
  // The pixels (100, 200) and (110, 190) are the glyph points (10, 0) and (11, 1) at the starting
  // view. The move before the press puts the cursor where the stroke begins.
  capture.move(100, 200, 0);
  capture.press(MouseButton::Left, 100, 200, kLeftButton);
  capture.move(110, 190, kLeftButton);
  capture.release(110, 190, 0);
  session.confirm();
  // Simplified (the zero-length first segment goes) and ended with the travel to the advance.
  const std::string stored = "G0 X10 Y0 Z4|G1 Z0|G1 X11 Y1|G0 Z4|G0 X21 Y0 Z4|";
  // The advance repeats the left margin on the right: the ink runs from 10 to 11, so 11 + 10 gives
  // the closing travel to X21.
  EXPECT_EQ(session.fontStore().line(66), stored);
  EXPECT_EQ(view.actionButtons, StoreState::Hidden);
  EXPECT_EQ(view.storedCode, "B");         // until the character is chosen again
  EXPECT_EQ(view.characterList[66], "B");  // now a defined glyph
  // Five commands were drawn, including a first segment of zero length. Simplifying takes that one
  // away and the advance adds one, so the stored count is five again.
  EXPECT_EQ(view.storeCounts, (std::pair<std::size_t, std::size_t>{5, 5}));
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");

  // The expected bytes are made from the file before closing, with one character replaced.
  // Comparing the whole file shows that the other lines and the line ends are written back
  // unchanged.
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

// Closing asks about the unstored drawing first and about the unsaved font second, so a Cancel can
// come at either point. Two calls give three messages: one from the first, which stopped at the
// drawing, and two from the second.
TEST_F(EditorSessionTest, CloseWithUnsavedChangesCanBeCancelledOrDiscarded) {
  openFont(fontPath);
  const std::string before = *files.file(fontPath);
  session.chooseCharacter(66);
  session.overwrite();
  // Code typed into the drawn-code edit is stored as it stands, even when it is no glyph, which
  // makes "x" a short way to change a line.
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

  // Ok gives up the drawing and Discard gives up the stored change as well, so the file still has
  // its bytes from before.
  dialogs.answers = {Answer::Ok, Answer::Discard};
  EXPECT_TRUE(session.close());
  EXPECT_EQ(files.file(fontPath), before);
}

// Save writes to the font's own file without a dialog, which is why a single proposed path is
// recorded, the one from Save As. Save As then makes the new path the session's file, as the title
// shows.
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

// Save As onto another font that exists asks first: Cancel keeps both files as they were.
TEST_F(EditorSessionTest, SaveAsOntoAnotherExistingFileAsksBeforeReplacingIt) {
  const fs::path neighbour = folder / "neighbour.shom";
  files.addFile(neighbour, "G1 Z0|\r\n");
  openFont(fontPath);
  session.chooseCharacter(66);
  session.overwrite();
  session.drawnCodeEdited("x");
  session.confirm();
  const std::string fontBefore = *files.file(fontPath);

  // Refusing the replacement makes saveAs return false and keeps the unsaved mark, and the session
  // stays tied to its first file.
  dialogs.savePaths = {neighbour.string()};
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(session.saveAs());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(neighbour.string()), std::string::npos);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(files.file(neighbour), "G1 Z0|\r\n");
  EXPECT_EQ(files.file(fontPath), fontBefore);
  EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");

  dialogs.savePaths = {neighbour.string()};
  dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(session.saveAs());
  EXPECT_EQ(core::GlyphTable::fromBytes(*files.file(neighbour)).line(66), "x");
  EXPECT_EQ(view.title, "neighbour.shom - Strokesmith");

  // Its own file and a new name are written without a question.
  dialogs.messages.clear();
  // After the previous step the neighbour is the font's own file, so the first path needs no
  // question; the second doesn't exist yet, so there is nothing to replace.
  dialogs.savePaths = {neighbour.string(), (folder / "new.shom").string()};
  EXPECT_TRUE(session.saveAs());
  EXPECT_TRUE(session.saveAs());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditorSessionTest, SaveAsksToStoreADrawingThatIsNotStored) {
  struct Case {
    Answer answer;
    bool written;
    const char* savedLine;  // line 66 in the file afterwards
  };
  const Case cases[] = {
      {Answer::Yes, true, "G0 X1 Y1 Z4|"},  // stored, then saved
      {Answer::No, true, "B"},              // saved without it; the drawing stays
      {Answer::Cancel, false, "B"},
  };
  const std::string original = *files.file(fontPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    files.addFile(fontPath, original);
    ASSERT_TRUE(session.openFont(fontPath.string()));
    session.chooseCharacter(66);
    session.drawnCodeEdited("G0 X1 Y1 Z4|");
    dialogs.messages.clear();
    // Taken after the file is restored and compared as a difference, so writes from earlier cases
    // don't count.
    const int writes = files.writeCount();
    dialogs.answers = {c.answer};
    EXPECT_EQ(session.save(), c.written);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kStoreBeforeSavingQuestion);
    EXPECT_EQ(dialogs.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(files.writeCount(), writes + (c.written ? 1 : 0));
    EXPECT_EQ(core::GlyphTable::fromBytes(*files.file(fontPath)).line(66), c.savedLine);
    EXPECT_EQ(session.store().hasUnstoredDrawing(), c.answer != Answer::Yes);
    if (session.store().hasUnstoredDrawing()) {
      dialogs.answers = {Answer::Ok};  // discard it before the next case
      session.chooseCharacter(65);
    }
  }
}

// Both calls return false before any dialog is shown. The view's save control follows the same
// condition and comes on with the first font.
TEST_F(EditorSessionTest, SaveIsOffAndWritesNothingWhileNoFontIsOpen) {
  EXPECT_FALSE(view.saveAvailable);
  EXPECT_FALSE(session.save());
  EXPECT_FALSE(session.saveAs());
  EXPECT_EQ(dialogs.saveDialogs, 0);
  EXPECT_EQ(files.writeCount(), 0);
  openFont(fontPath);
  EXPECT_TRUE(view.saveAvailable);
}

// A line of megabytes is walked in the field and shown cut, read-only, in the stored-code edit.
TEST_F(EditorSessionTest, AHugeLineIsShownCutAndWalkedToItsEnd) {
  // The loop ends at i = 19999, and 19999 % 40 is 39, so the last command goes to (39, 1), the
  // pixel (390, 190) checked below. The text comes to more than 190,000 bytes, far over the 4096
  // that are shown.
  std::string line = "G0 X0 Y1 Z4|G1 Z0|";
  for (int i = 1; i < 20000; ++i) line += "G1 X" + std::to_string(i % 40) + " Y1|";
  files.addFile(fontPath, "\r\n" + line + "\r\n");
  openFont(fontPath);
  session.chooseCharacter(1);
  EXPECT_EQ(session.storedCode(), line);
  EXPECT_FALSE(view.storedCodeEditable);
  // The mark counts towards the limit: 4095 bytes of the line and the byte 0x85 make 4096. The cut
  // is for display; storedCode above still returns the whole line.
  EXPECT_EQ(view.storedCode, line.substr(0, kLongestShownCode - 1) + "\x85");
  clock.runUntilIdle(30000);
  EXPECT_FALSE(session.walker().isRunning());
  EXPECT_EQ(surface.strokes.back().to, (Pixel{390, 190}));
  // Choosing a short line has to give the edit back, since read-only is decided anew for each
  // character.
  session.chooseCharacter(0);
  EXPECT_TRUE(view.storedCodeEditable);
}

TEST_F(EditorSessionTest, ChoosingAnotherCharacterAsksBeforeTheDrawingGoes) {
  openFont(fontPath);
  session.chooseCharacter(65);
  StrokeCapture& capture = session.field().capture();
  capture.move(100, 200, 0);
  capture.press(MouseButton::Left, 100, 200, kLeftButton);
  capture.release(100, 200, 0);
  const std::string drawing = view.drawnCode;

  // The question comes before anything is changed. On Cancel the chosen code and the drawn code
  // stay, but the list has already moved in the window, so it is told to go back to 65.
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

  // A discard is an edit in the history. Undoing it also returns to the character the drawing
  // belonged to, with the drawing redrawn in the capture ink and the store buttons in the
  // overwriting state.
  session.undo();  // the discard
  EXPECT_EQ(session.selectedCode(), 65);
  EXPECT_EQ(view.currentCharacter, 65);
  EXPECT_EQ(view.drawnCode, drawing);
  EXPECT_EQ(view.actionButtons, StoreState::Overwriting);
  EXPECT_EQ(surface.strokes.back(), (Stroke{{100, 200}, {100, 200}, kCaptureInk}));
}

// Five edits are made: a stroke and a store on 66, then two strokes and a clear on 67. Choosing a
// character and pressing overwrite add none, so five undos reach the beginning and the sixth does
// nothing.
TEST_F(EditorSessionTest, UndoAndRedoWalkTheSessionAcrossCharacters) {
  openFont(fontPath);
  clock.advanceBy(milliseconds(1000));  // the list
  StrokeCapture& capture = session.field().capture();
  // Draws ten pixels to the right, one glyph unit at the starting view. From (0, 200) that is (0,
  // 0) to (1, 0), and from (0, 190) it is one unit higher.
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
  // The drawn code still repeats the starting point as a segment of zero length; it goes when the
  // drawing is stored, not while it is drawn.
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
  // The unsaved mark follows the lines, not the number of edits: with the store taken back, the
  // font equals its file again and the mark goes.
  EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
  EXPECT_EQ(view.undoAvailable, (std::pair{true, true}));
  session.undo();  // the stroke on 66
  EXPECT_EQ(view.drawnCode, "");
  EXPECT_EQ(view.undoAvailable, (std::pair{false, true}));
  session.undo();  // nothing more
  EXPECT_EQ(session.selectedCode(), 66);

  // The first redo brings the stroke on 66 back and the second stores it, which empties the
  // drawing. The three that follow repeat the edits on 67 and end with its clear.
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
  // The H reaches 14 units and the x 9, so their guides lie on rows 200 - 140 = 60 and 200 - 90 =
  // 110. The x ends with a travel to X6, which puts the advance guide at column 60.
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
  const auto guideLines = [this] {
    return std::tuple(view.guides.baselineRow, view.guides.capHeightRow, view.guides.xHeightRow,
                      view.guides.advanceColumn);
  };
  EXPECT_EQ(guideLines(), std::tuple(200, 60, 110, 60));
  session.chooseCharacter('a');  // empty: no advance
  EXPECT_EQ(guideLines(), std::tuple(200, 60, 110, std::optional<int>()));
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
  // The first answer goes to the save question and the second to the failure message, which offers
  // a way back to editing. Both count as messages, hence the two checked below.
  dialogs.answers = {Answer::Save, Answer::Cancel};  // save at close; then back to editing
  EXPECT_FALSE(session.close());
  files.setDiskFull(false);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[1].text.find("The font could not be written to\r\n" +
                                          fontPath.string() + "\r\n(No space left on device)"),
            std::string::npos)
      << dialogs.messages[1].text;
  // A write that fails leaves the old file whole, and the stored line and the unsaved mark stay in
  // the session, so saving can be tried again.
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
  // The sample is drawn one pixel to a unit with rows counted down from 20, so (1, 2) lands on (1,
  // 18).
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
  // The sample follows undo as it follows a store, without the text being typed again.
  session.undo();
  EXPECT_EQ(view.sample, onlyA);
}

TEST_F(EditorSessionTest, RedrawFormulaFailureShowsTheEditorMessage) {
  openFont(fontPath);
  session.chooseCharacter(65);
  // The text is entered after the choice because choosing sets the entry to 10. The number is too
  // large for a double, and the failure is reported once, when the first tick of the walk uses the
  // entry.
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
  // The value's type decides as well as its amount: the integer 0 hides the field, while 0.0, the
  // text "0" and an empty value show it.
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
  // A fraction is shown in its short form, without the digits of its binary approximation.
  session.field().setSizeEntry(core::Value(0.1));
  EXPECT_EQ(view.sizeEntry, "0.1");
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

// A font of a few characters for the field's tools: 'A' an L-shaped stroke.
class FieldToolsTest : public EditorSessionTest {
 protected:
  void SetUp() override {
    fontPath = folder / "tiny.shom";
    std::vector<std::string> lines(70);
    lines['A'] = kGlyphA;
    files.addFile(fontPath, core::GlyphTable(lines).text());
    session.start();
    ASSERT_TRUE(session.openFont(fontPath.string()));
    clock.advanceBy(milliseconds(1000));
    session.chooseCharacter('A');
    clock.runUntilIdle(100);
    session.setTool(FieldTool::Points);
  }
  // Presses at a pixel, moves to another and releases there: a click when both are the same.
  void dragOnField(int x, int y, int toX, int toY, unsigned flags = 0) {
    // The release passes the modifier keys without the left button, as the button is already up by
    // then. A click skips the move, so it selects without dragging.
    session.fieldPress(MouseButton::Left, x, y, kLeftButton | flags);
    if (toX != x || toY != y) session.fieldMove(toX, toY, kLeftButton | flags);
    session.fieldRelease(toX, toY, flags);
  }
  // At the starting view the stroke's points (2, 0), (2, 10) and (10, 10) lie at the pixels (20,
  // 200), (20, 100) and (100, 100), which the tests click. The last travel, to X12, is the
  // advance.
  static constexpr const char* kGlyphA =
      "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|";
};

// Every edit rewrites the glyph in the drawing field's forms, goes into the history and comes
// back with undo and redo.
TEST_F(FieldToolsTest, EachPointEditRewritesTheGlyphAndUndoesAndRedoes) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    const char* after;
  };
  // Each edit begins from the same glyph. Dragging to (40, 80) puts the point at (4, 12), since 40
  // / 10 is 4 and (200 - 80) / 10 is 12. A click with Ctrl at (20, 150) falls on the upright
  // segment at (2, 5) and adds a point there. Deleting the stroke leaves the advance alone.
  const Case cases[] = {
      {"drag a point", [this] { dragOnField(20, 100, 40, 80); },
       "G0 X2 Y0 Z4|G1 Z0|G1 X4 Y12|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|"},
      {"type its coordinates",
       [this] {
         dragOnField(100, 100, 100, 100);
         session.pointTyped("9.5", "-2");
       },
       "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X9.5 Y-2|G0 Z4|G0 X12 Y0 Z4|"},
      {"delete a point",
       [this] {
         dragOnField(20, 100, 20, 100);
         session.deletePoint();
       },
       "G0 X2 Y0 Z4|G1 Z0|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|"},
      {"insert a point", [this] { dragOnField(20, 150, 20, 150, kControlKey); },
       "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y5|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|"},
      {"delete the stroke",
       [this] {
         dragOnField(20, 200, 20, 200);
         session.deleteStroke();
       },
       "G0 X12 Y0 Z4|"},
      {"reverse the stroke",
       [this] {
         dragOnField(20, 200, 20, 200);
         session.reverseStroke();
       },
       "G0 X10 Y10 Z4|G1 Z0|G1 X2 Y10|G1 X2 Y0|G0 Z4|G0 X12 Y0 Z4|"},
      {"type the advance", [this] { session.advanceTyped("14.5"); },
       "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X14.5 Y0 Z4|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    EXPECT_EQ(session.fontStore().line('A'), c.after);
    EXPECT_EQ(session.storedCode(), c.after);
    EXPECT_EQ(view.title, "*tiny.shom - Strokesmith");
    EXPECT_TRUE(view.undoAvailable.first);
    // Undo, redo and undo again prove both directions and leave the glyph as it was for the next
    // case.
    session.undo();
    EXPECT_EQ(session.fontStore().line('A'), kGlyphA);
    EXPECT_EQ(view.title, "tiny.shom - Strokesmith");
    session.redo();
    EXPECT_EQ(session.fontStore().line('A'), c.after);
    session.undo();
    clock.runUntilIdle(100);
  }
}

// A drag is one edit however many moves it takes; the field shows the glyph as it goes, where the
// capture would store the point under the cursor, at the zoom and pan of the moment.
TEST_F(FieldToolsTest, ADragIsOneEditShownAsItGoesAtAnyZoom) {
  // Four steps give a zoom of 1.25 to the fourth power, about 2.44, so a unit is some 24.4 pixels.
  // The pixel under the cursor keeps its glyph point, which lets the press below still hit (2,
  // 10).
  session.fieldWheel(4, 20, 100, kControlKey);  // zoom in about the point (2, 10)
  const FieldMapping& mapping = session.field().mapping();
  EXPECT_NEAR(mapping.zoom, std::pow(EditorSession::kWheelZoom, 4), 1e-12);
  EXPECT_EQ(mapping.pixel(2, 10), (Pixel{20, 100}));
  session.fieldPress(MouseButton::Left, 20, 100, kLeftButton);
  session.fieldMove(30, 90, kLeftButton);
  session.fieldMove(60, 80, kLeftButton);
  EXPECT_EQ(session.fontStore().line('A'), kGlyphA);  // not stored while dragging
  // The point sits under the cursor at the current zoom: 40 pixels right and 20 up from (2, 10) is
  // about (3.64, 10.82). A mapping fixed at ten pixels a unit would give (6, 12).
  ASSERT_TRUE(view.selectedPoint);
  EXPECT_NEAR(view.selectedPoint->x, mapping.glyphX(60), 1e-9);
  EXPECT_NEAR(view.selectedPoint->y, mapping.glyphY(80), 1e-9);
  EXPECT_EQ(view.guides.selectedPoint, (Pixel{60, 80}));
  // The blue glyph: a dot where the pen goes down at (2, 0), then the segment to the point.
  ASSERT_GE(surface.strokes.size(), 2u);
  EXPECT_EQ(surface.strokes[1], (Stroke{mapping.pixel(2, 0), {60, 80}, kRedrawInk}));
  session.fieldRelease(60, 80, 0);
  EXPECT_EQ(session.fontStore().line('A'), session.points().line());
  session.undo();
  EXPECT_EQ(session.fontStore().line('A'), kGlyphA);
  // One undo empties the history, so the two moves and the release were recorded as a single edit.
  EXPECT_FALSE(view.undoAvailable.first);
}

TEST_F(FieldToolsTest, TypedCoordinatesThatAreNoNumbersOrHugeAreRefused) {
  dragOnField(100, 100, 100, 100);
  // The pair is taken or refused as a whole, so one bad text is enough. The list covers letters,
  // an empty text, values past the limit, one too large for a double, "nan" and a decimal comma.
  const char* refused[][2] = {{"abc", "1"},   {"1", ""},    {"1e9", "0"}, {"1", "-10000.5"},
                              {"1e400", "0"}, {"nan", "0"}, {"1,5", "2"}};
  for (const auto& typed : refused) {
    SCOPED_TRACE(std::string(typed[0]) + " / " + typed[1]);
    dialogs.messages.clear();
    // Cleared so that the check below can pass only if the refusal sends the point to the view
    // again.
    view.selectedPoint.reset();
    session.pointTyped(typed[0], typed[1]);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kBadCoordinateMessage);
    EXPECT_EQ(view.selectedPoint, (OutlinePoint{10, 10}));  // the entries show the point again
  }
  dialogs.messages.clear();
  session.advanceTyped("x12");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(view.advance, 12);
  EXPECT_EQ(session.fontStore().line('A'), kGlyphA);
  EXPECT_FALSE(view.undoAvailable.first);
  session.pointTyped("-10000", "10000");  // the limits themselves are fine
  EXPECT_EQ(session.points().selectedPoint(), (OutlinePoint{-10000, 10000}));
}

TEST_F(FieldToolsTest, ZoomPanFitAndHome) {
  const FieldMapping home;
  // A step pans 40 pixels: two steps towards the user move the origin from row 200 to 120, and one
  // step with Shift moves it to column 40.
  session.fieldWheel(-2, 0, 0, 0);  // pans down
  EXPECT_EQ(session.field().mapping().originY, 200 - 80);
  session.fieldWheel(1, 0, 0, kShiftKey);  // sideways
  EXPECT_EQ(session.field().mapping().originX, 40);
  // Dragging adds the cursor's movement to the origin: 30 right and 10 up turn (40, 120) into (70,
  // 110). The left button with Space then takes 10 off the column, though the point tool is
  // active.
  session.fieldPress(MouseButton::Middle, 100, 100, kMiddleButton);
  session.fieldMove(130, 90, kMiddleButton);
  session.fieldRelease(130, 90, 0);
  EXPECT_EQ(session.field().mapping(), (FieldMapping{1, 70, 110}));
  session.fieldPress(MouseButton::Left, 100, 100, kLeftButton | kSpaceKey);
  session.fieldMove(90, 100, kLeftButton | kSpaceKey);
  session.fieldRelease(90, 100, kSpaceKey);
  EXPECT_EQ(session.field().mapping(), (FieldMapping{1, 60, 110}));
  EXPECT_EQ(session.fontStore().line('A'), kGlyphA);  // panning edits nothing

  session.fitGlyph();
  const FieldMapping fitted = session.field().mapping();
  // The glyph box from 0 to 12 wide and 0 to 10 high fills the field with room around it.
  EXPECT_GT(fitted.zoom, 2.5);
  EXPECT_GE(fitted.column(0), 0);
  EXPECT_LE(fitted.column(12), kSurfaceWidth);
  EXPECT_GE(fitted.row(10), 0);
  EXPECT_LE(fitted.row(0), kSurfaceHeight);
  EXPECT_EQ(view.guides.zoomPercent, core::roundHalfEven(fitted.zoom * 100));
  session.zoomHome();
  EXPECT_EQ(session.field().mapping(), home);
  EXPECT_EQ(view.guides.zoomPercent, 100);
}

// A glyph reaching left of X 0 or far below the baseline is shown whole when chosen.
TEST_F(FieldToolsTest, AGlyphOutsideTheViewIsFittedWhenChosen) {
  session.fieldWheel(3, 0, 0, 0);
  const FieldMapping panned = session.field().mapping();
  session.chooseCharacter('B');  // empty: the view stays
  EXPECT_EQ(session.field().mapping(), panned);
  session.zoomHome();
  session.pasteGlyph();  // nothing copied yet
  EXPECT_EQ(dialogs.messages.back().text, kNothingCopiedMessage);
  // 'j' of a script font: a descender left of X 0.
  std::vector<std::string> lines(256);
  // The lowest point, (-2, -8), would be at column -20 in the starting view, left of the surface.
  // Choosing the glyph fits the view first, and the walk then draws with the fitted mapping.
  lines['j'] = "G0 X3 Y5 Z4|G1 Z0|G1 X3 Y-6|G1 X-2 Y-8|G0 Z4|G0 X5 Y0 Z4|";
  files.addFile(folder / "script.shom", core::GlyphTable(lines).text());
  ASSERT_TRUE(session.openFont((folder / "script.shom").string()));
  session.chooseCharacter('j');
  const FieldMapping& fitted = session.field().mapping();
  EXPECT_GE(fitted.column(-2), 0);
  EXPECT_LE(fitted.row(-8), kSurfaceHeight);
  clock.runUntilIdle(100);
  EXPECT_EQ(surface.strokes.back().to, fitted.pixel(-2, -8));
}

TEST_F(FieldToolsTest, CopyPasteOntoACodeAndAsNewVariants) {
  session.copyGlyph();
  session.chooseCharacter('B');
  session.pasteGlyph();
  EXPECT_EQ(session.fontStore().line('B'), kGlyphA);
  EXPECT_EQ(view.characterList['B'], "B");
  session.undo();
  EXPECT_EQ(session.fontStore().line('B'), "");
  session.redo();

  // Variants of 'A': the font of 70 lines grows to hold line 256 + 65, then 512 + 65.
  session.chooseCharacter('A');
  session.pasteAsVariant();
  EXPECT_EQ(session.fontStore().lineCount(), 256u + 'A' + 1);
  EXPECT_EQ(session.fontStore().line(256 + 'A'), kGlyphA);
  EXPECT_EQ(session.selectedCode(), 256 + 'A');
  EXPECT_EQ(view.currentCharacter, 256 + 'A');
  EXPECT_EQ(view.characterList[256 + 'A'], "A, variant 2");
  session.chooseCharacter('A');
  session.pasteAsVariant();
  EXPECT_EQ(session.fontStore().line(512 + 'A'), kGlyphA);
  EXPECT_EQ(view.characterList[512 + 'A'], "A, variant 3");
  // Growing belongs to the paste's own edit, so two undos also take the added lines away and the
  // list shrinks back to 70 entries.
  session.undo();
  session.undo();
  EXPECT_EQ(session.fontStore().lineCount(), 70u);
  EXPECT_EQ(view.characterList.size(), 70u);
  session.redo();
  EXPECT_EQ(session.fontStore().line(256 + 'A'), kGlyphA);

  // Pasting onto a code past the font's end is refused: the font does not grow by it.
  session.chooseCharacter(400);
  dialogs.messages.clear();
  session.pasteGlyph();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kPastTheFontsEndMessage);
  EXPECT_EQ(session.fontStore().lineCount(), 256u + 'A' + 1);
}

TEST_F(EditorSessionTest, ANewFontHas256EmptyLinesAndSaveAsksWhere) {
  session.newFont();
  EXPECT_EQ(session.fontStore().lineCount(), 256u);
  // The clock hasn't moved, so for a new font the list is filled at once, without the one-second
  // delay of an opened file.
  EXPECT_EQ(view.characterList.size(), 256u);
  EXPECT_FALSE(view.chooseFontButtonVisible);
  EXPECT_TRUE(view.saveAvailable);
  EXPECT_EQ(view.title, "new font - Strokesmith");
  session.chooseCharacter('I');
  session.overwrite();
  session.drawnCodeEdited("G0 X1 Y0 Z4|G1 Z0|G1 X1 Y9|G0 Z4|");
  session.confirm();
  EXPECT_EQ(view.title, "*new font - Strokesmith");
  dialogs.savePaths = {(folder / "mine.shom").string()};
  // The new font has no file yet, so Save opens the dialog with a proposed name. The chosen path
  // becomes the font's file and gives the title its name.
  EXPECT_TRUE(session.save());
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{"font.shom"}));
  const auto saved = core::GlyphTable::fromBytes(*files.file(folder / "mine.shom"));
  EXPECT_EQ(saved.lineCount(), 256u);
  EXPECT_EQ(saved.line('I'), "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y9|G0 Z4|");
  EXPECT_EQ(view.title, "mine.shom - Strokesmith");
}

// A font whose lines past 255 are damaged opens; they list as lines and only whole glyphs count
// as variants.
TEST_F(EditorSessionTest, AFontWithDamagedLinesPast255Opens) {
  // With 600 lines, character 65 has room for variants at 321 and 577. One is cut off in the
  // middle of a stroke and the other isn't glyph code, so neither counts as a variant.
  std::vector<std::string> lines(600);
  lines['A'] = "G0 X1 Y1 Z4|G1 Z0|G1 X2 Y2|G0 Z4|";
  lines[256 + 'A'] = "G0 X1 Y1 Z4|G1 Z0|G1 X2";  // cut off
  lines[512 + 'A'] = std::string("\x01\x02garbage|", 10);
  files.addFile(fontPath, core::GlyphTable(lines).text());
  openFont(fontPath);
  clock.advanceBy(milliseconds(1000));
  // A damaged line is listed like other text that is no glyph, by its content and a space, and not
  // as a variant of A.
  EXPECT_EQ(view.characterList[256 + 'A'], "G0 X1 Y1 Z4|G1 Z0|G1 X2 ");
  session.chooseCharacter(256 + 'A');
  clock.runUntilIdle(100);
  session.copyGlyph();
  session.chooseCharacter('A');
  session.pasteAsVariant();  // line 256 + 65 holds no glyph: the copy goes there
  EXPECT_EQ(session.fontStore().line(256 + 'A'), "G0 X1 Y1 Z4|G1 Z0|G1 X2");
  EXPECT_EQ(session.fontStore().lineCount(), 600u);
}

}  // namespace
}  // namespace editor
