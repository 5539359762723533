#include "editor/engine/editor_session.h"

#include <variant>

#include "core/font_name.h"
#include "core/formula.h"
#include "core/number_text.h"
#include "editor/engine/character_list.h"
#include "editor/engine/font_opening.h"

namespace editor {

EditorSession::EditorSession(core::Scheduler& scheduler, core::FileSystem& files,
                             EditorDialogs& dialogs, EditorView& view, Surface& surface)
    : files_(files),
      dialogs_(dialogs),
      view_(view),
      document_(files, dialogs),
      field_(surface, *this, *this),
      walker_(
          scheduler, [this] { return storedCode_; },
          [this](const std::string& command) { field_.drawStoredCommand(command); }),
      store_(fontStore_, field_, walker_, dialogs, *this),
      listFillTimer_(
          scheduler.createTimer(core::Scheduler::Repeat::Once, [this] { fillCharacterList(); })) {}

void EditorSession::start() {
  view_.setTitle(document_.title(fontStore_));
  view_.setUndoAvailable(false, false);
  view_.showActionButtons(StoreState::Hidden);
  view_.setCharacterListVisible(false);
  field_.showField(core::Value(0));
}

void EditorSession::chooseFont() {
  if (const auto path = dialogs_.chooseFontToOpen()) openFont(*path);
}

bool EditorSession::openFont(const std::string& path) {
  if (!core::isAcceptedFontName(path)) {
    dialogs_.showMessage(kUnsupportedTypeMessage, core::fileExtension(path), Buttons::OkCancel);
    return false;
  }
  auto opened = openFontForEditing(files_, path);
  if (const auto* refusal = std::get_if<OpenRefusal>(&opened)) {
    dialogs_.showMessage(refusal->message, "", Buttons::Ok);
    return false;
  }
  FontToOpen& font = std::get<FontToOpen>(opened);
  if (font.doubt && dialogs_.showMessage(*font.doubt, "", Buttons::OkCancel) != Answer::Ok) {
    return false;
  }
  view_.setCharacterListEntries({});
  fontStore_ = std::move(font.table);
  document_.opened(path, fontStore_);
  fontChanged();
  listFillTimer_->start(kListFillDelay);
  view_.setCharacterListVisible(true);
  view_.setChooseFontButtonVisible(false);
  view_.setCodeEditsVisible(true);
  return true;
}

void EditorSession::fillCharacterList() {
  view_.setCharacterListEntries(characterListEntries(fontStore_));
}

void EditorSession::chooseCharacter(std::int64_t index) {
  store_.endOpenStroke();
  if (store_.hasUnstoredDrawing()) {
    if (dialogs_.showMessage(kUnstoredDrawingQuestion, "", Buttons::OkCancel) != Answer::Ok) {
      if (selectedCode_) view_.setCurrentCharacter(*selectedCode_);
      return;
    }
    store_.discardDrawing();
  }
  showCharacter(index);
  updateGuides();
}

void EditorSession::showCharacter(std::int64_t index) {
  selectedCode_ = index;
  walker_.reset();
  storedCode_ = fontStore_.line(index);
  view_.setStoredCodeText(storedCode_);
  walker_.startWalk();
  store_.characterChosen(index);
  view_.setCharacterListVisible(true);
  field_.showField(core::Value(1));
  view_.setCodeLabelText(std::to_string(index));
  field_.setSizeEntry(core::Value(kChosenSizeEntry));
}

void EditorSession::storedCodeEdited(std::string text) {
  storedCode_ = std::move(text);
  walker_.startWalk();
}

void EditorSession::edited(const GlyphEdit& edit) {
  history_.record(edit);
  view_.setUndoAvailable(history_.canUndo(), history_.canRedo());
  if (edit.lineAfter) {
    view_.setCharacterListEntry(edit.code, characterListEntry(edit.code, *edit.lineAfter));
    fontChanged();
  }
  updateGuides();
}

void EditorSession::undo() {
  store_.endOpenStroke();
  if (const auto edit = history_.undo()) apply(*edit, false);
}

void EditorSession::redo() {
  store_.endOpenStroke();
  if (const auto edit = history_.redo()) apply(*edit, true);
}

void EditorSession::apply(const GlyphEdit& edit, bool forward) {
  const auto& line = forward ? edit.lineAfter : edit.lineBefore;
  if (line) {
    fontStore_.replaceLine(edit.code, *line);
    view_.setCharacterListEntry(edit.code, characterListEntry(edit.code, *line));
    fontChanged();
  }
  view_.setUndoAvailable(history_.canUndo(), history_.canRedo());
  showCharacter(edit.code);
  view_.setCurrentCharacter(edit.code);
  store_.restoreDrawing(forward ? edit.drawingAfter : edit.drawingBefore);
  updateGuides();
}

void EditorSession::simplifyToleranceEdited(const std::string& text) {
  const double tolerance = text.empty() ? kDefaultSimplifyTolerance : core::parseReal(text);
  if (tolerance >= 0) store_.setSimplifyTolerance(tolerance);
}

bool EditorSession::save() {
  const bool written = document_.save(fontStore_);
  view_.setTitle(document_.title(fontStore_));
  return written;
}

bool EditorSession::saveAs() {
  const bool written = document_.saveAs(fontStore_);
  view_.setTitle(document_.title(fontStore_));
  return written;
}

bool EditorSession::close() {
  store_.endOpenStroke();
  if (store_.hasUnstoredDrawing() &&
      dialogs_.showMessage(kUnstoredDrawingAtClose, "", Buttons::OkCancel) != Answer::Ok) {
    return false;
  }
  if (document_.isModified(fontStore_)) {
    const Answer answer = dialogs_.showMessage(kSaveQuestion, "", Buttons::SaveDiscardCancel);
    if (answer != Answer::Save && answer != Answer::Discard) return false;
    if (answer == Answer::Save && !save()) return false;
  }
  walker_.stopWalk();
  listFillTimer_->stop();
  return true;
}

void EditorSession::fontChanged() {
  metrics_ = measureFont(fontStore_);
  view_.setTitle(document_.title(fontStore_));
  showSample();
}

void EditorSession::sampleTextEdited(std::string text) {
  sampleText_ = std::move(text);
  showSample();
}

void EditorSession::showSample() { view_.showSample(layOutSample(fontStore_, sampleText_)); }

void EditorSession::updateGuides() {
  std::optional<double> advance;
  if (store_.hasUnstoredDrawing()) {
    advance = glyphAdvance(withTrailingTravel(store_.shownCode()));
  } else if (selectedCode_) {
    advance = glyphAdvance(fontStore_.line(*selectedCode_));
  }
  view_.setGuides(fieldGuides(metrics_, advance));
}

void EditorSession::formulaFailed(const core::FormulaFailure& failure) {
  dialogs_.showMessage(failure.editorMessage(), core::kFormulaFailureCaption, Buttons::Ok);
}

}  // namespace editor
