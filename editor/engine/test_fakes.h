/*
 * Stands in for the picture, the capture and field listeners, the dialogs and the window, so the
 * engine can run without a screen. The engine calls the virtual methods, and the arguments end up
 * in public members that a test compares afterwards. Strokes, commands, failures and messages pile
 * up in call order, whereas the view's members hold the latest state. Only the dialogs answer
 * back, from queues the test fills before the engine asks.
 */
#pragma once

// Recording fakes for the editor's engine tests.

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/engine/drawing_field.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/editor_view.h"
#include "editor/engine/stroke_capture.h"
#include "editor/engine/surface.h"

namespace editor::testing {

// Equality is member by member, so direction counts: (20,200)-(20,150) differs from the same
// segment drawn from its other end.
struct Stroke {
  Pixel from;
  Pixel to;
  Rgb colour;
  bool operator==(const Stroke&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Stroke's namespace. The
// int casts matter because a std::uint8_t streams as a character; with them red prints as
// rgb(255,0,0).
inline void PrintTo(const Stroke& stroke, std::ostream* out) {
  *out << "(" << stroke.from.x << "," << stroke.from.y << ")-(" << stroke.to.x << "," << stroke.to.y
       << ") rgb(" << int(stroke.colour.red) << "," << int(stroke.colour.green) << ","
       << int(stroke.colour.blue) << ")";
}

class RecordingSurface : public Surface {
 public:
  void drawStroke(Pixel from, Pixel to, Rgb colour) override {
    strokes.push_back({from, to, colour});
  }
  // A fill covers the whole picture, so the strokes before it no longer show and are dropped; the
  // fills themselves are kept as a history.
  void fill(Rgb colour) override {
    strokes.clear();
    fills.push_back(colour);
  }
  void scheduleRepaint() override { ++repaints; }

  std::vector<Stroke> strokes;  // since the last fill
  std::vector<Rgb> fills;
  int repaints = 0;
};

class RecordingCommands : public CaptureListener {
 public:
  void commandDrawn(const std::string& command) override { commands.push_back(command); }
  std::vector<std::string> commands;
};

class RecordingFieldListener : public DrawingFieldListener {
 public:
  void fieldVisibilityChanged(bool visible) override { fieldVisible = visible; }
  void sizeEntryChanged(const std::string& text) override { sizeEntry = text; }
  void formulaFailed(const core::FormulaFailure& failure) override {
    failures.push_back(failure.editorMessage());
  }
  // Empty until the first notification, which lets a test tell "never told" from "told it is
  // hidden".
  std::optional<bool> fieldVisible;
  std::string sizeEntry;
  std::vector<std::string> failures;
};

// Answers the editor's questions from scripts and records the messages shown.
class ScriptedDialogs : public EditorDialogs {
 public:
  struct Message {
    std::string text;
    std::string title;
    Buttons buttons;
  };

  // The message is recorded before an answer is taken, so it is kept even when the script has run
  // out. The texts are copied because a string_view need not outlive the call.
  Answer showMessage(std::string_view text, std::string_view title, Buttons buttons) override {
    messages.push_back({std::string(text), std::string(title), buttons});
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> chooseFontToOpen() override { return next(openPaths); }
  std::optional<std::string> chooseFontToSave(const std::string& proposedPath) override {
    // Noted before the answer is taken, so a cancelled dialog counts too.
    proposedSavePaths.push_back(proposedPath);
    ++saveDialogs;
    return next(savePaths);
  }

  std::deque<Answer> answers;  // Cancel once they run out
  std::deque<std::optional<std::string>> openPaths;
  std::deque<std::optional<std::string>> savePaths;  // cancelled once they run out
  std::vector<Message> messages;
  std::vector<std::string> proposedSavePaths;
  int saveDialogs = 0;

 private:
  // A queued nullopt cancels one dialog and leaves the later entries: with {nullopt, "a.shom"} the
  // first call cancels and the second returns the path. The entry is copied before pop_front
  // destroys it.
  static std::optional<std::string> next(std::deque<std::optional<std::string>>& paths) {
    if (paths.empty()) return std::nullopt;
    auto path = paths.front();
    paths.pop_front();
    return path;
  }
};

class RecordingView : public EditorView {
 public:
  void setTitle(const std::string& text) override { title = text; }
  void setChooseFontButtonVisible(bool visible) override { chooseFontButtonVisible = visible; }
  void setCharacterListVisible(bool visible) override { characterListVisible = visible; }
  void setCharacterListEntries(const std::vector<std::string>& entries) override {
    characterList = entries;
  }
  // An index outside the list is ignored at both ends: the cast turns -1 into the largest
  // std::size_t, which fails the same comparison as an index that is too high.
  void setCharacterListEntry(std::int64_t index, const std::string& entry) override {
    // Before the list is filled there is no entry to change, as in the window.
    if (static_cast<std::size_t>(index) < characterList.size()) {
      characterList[static_cast<std::size_t>(index)] = entry;
    }
  }
  void setCurrentCharacter(std::int64_t index) override { currentCharacter = index; }
  void setCodeEditsVisible(bool visible) override { codeEditsVisible = visible; }
  void setStoredCodeText(const std::string& text, bool editable) override {
    storedCode = text;
    storedCodeEditable = editable;
  }
  void setSaveAvailable(bool available) override { saveAvailable = available; }
  void showSelectedPoint(std::optional<OutlinePoint> point) override { selectedPoint = point; }
  void showAdvance(std::optional<double> shown) override { advance = shown; }
  void setDrawnCodeText(const std::string& text) override { drawnCode = text; }
  void setCodeLabelText(const std::string& text) override { codeLabel = text; }
  void showActionButtons(StoreState state) override { actionButtons = state; }
  void setFieldVisible(bool visible) override { fieldVisible = visible; }
  void setSizeEntryText(const std::string& text) override { sizeEntry = text; }
  void setGuides(const FieldGuides& shown) override { guides = shown; }
  void showStoreCounts(std::size_t drawn, std::size_t stored) override {
    storeCounts = {drawn, stored};
  }
  void showSample(const std::vector<SampleSegment>& segments) override { sample = segments; }
  void setUndoAvailable(bool undo, bool redo) override { undoAvailable = {undo, redo}; }

  // Start-up state of the window's controls.
  bool chooseFontButtonVisible = true;
  bool characterListVisible = false;
  bool codeEditsVisible = false;
  bool fieldVisible = false;
  std::optional<StoreState> actionButtons;
  std::vector<std::string> characterList;
  std::string storedCode;
  bool storedCodeEditable = true;
  bool saveAvailable = true;
  // Empty both before the first call and after the engine passes no point; the two cases look
  // alike here.
  std::optional<OutlinePoint> selectedPoint;
  std::optional<double> advance;
  std::string drawnCode;
  std::string codeLabel;
  std::string sizeEntry = DrawingField::kInitialSizeEntry;
  std::string title;
  std::optional<std::int64_t> currentCharacter;
  FieldGuides guides;
  std::vector<SampleSegment> sample;
  std::pair<bool, bool> undoAvailable{false, false};
  // Drawn count first, stored count second; empty until the engine first reports them.
  std::optional<std::pair<std::size_t, std::size_t>> storeCounts;
};

}  // namespace editor::testing
