#include "editor/engine/editor_session.h"

#include "core/formula.h"
#include "editor/engine/character_list.h"
#include "editor/engine/save_prompt.h"

namespace editor {

EditorSession::EditorSession(core::Scheduler& scheduler, EditorDialogs& dialogs, EditorView& view,
                             Surface& surface)
    : dialogs_(dialogs),
      view_(view),
      field_(surface, *this, *this),
      walker_(
          scheduler, [this] { return storedCode_; },
          [this](const std::string& command) { field_.drawStoredCommand(command); }),
      store_(fontStore_, field_, walker_, dialogs, *this),
      listFillTimer_(
          scheduler.createTimer(core::Scheduler::Repeat::Once, [this] { fillCharacterList(); })) {}

void EditorSession::start() {
  view_.showActionButtons(StoreState::Hidden);
  view_.setCharacterListVisible(false);
  field_.showField(core::Value(0));
}

void EditorSession::chooseFont() {
  const auto path = dialogs_.chooseFontToOpen();
  if (!path) return;
  if (!core::isAcceptedFontName(*path)) {
    dialogs_.showMessage(kUnsupportedTypeMessage, core::fileExtension(*path), Buttons::OkCancel);
    return;
  }
  view_.setCharacterListEntries({});
  fontStore_ = core::readFontFile(*path).value_or(core::GlyphTable());
  listFillTimer_->start(kListFillDelay);
  view_.setCharacterListVisible(true);
  view_.setChooseFontButtonVisible(false);
  view_.setCodeEditsVisible(true);
}

void EditorSession::fillCharacterList() {
  view_.setCharacterListEntries(characterListEntries(fontStore_));
}

void EditorSession::chooseCharacter(std::int64_t index) {
  selectedCode_ = index;
  walker_.reset();
  storedCode_ = fontStore_.line(index);
  view_.setStoredCodeText(storedCode_);
  walker_.startWalk();
  store_.characterChosen();
  view_.setCharacterListVisible(true);
  field_.showField(core::Value(1));
  view_.setCodeLabelText(std::to_string(index));
  field_.setSizeEntry(core::Value(kChosenSizeEntry));
}

void EditorSession::storedCodeEdited(std::string text) {
  storedCode_ = std::move(text);
  walker_.startWalk();
}

void EditorSession::confirm() {
  if (selectedCode_) store_.confirm(*selectedCode_);
}

bool EditorSession::close() {
  walker_.stopWalk();
  listFillTimer_->stop();
  return promptSaveAtClose(fontStore_, dialogs_);
}

void EditorSession::formulaFailed(const core::FormulaFailure& failure) {
  dialogs_.showMessage(failure.editorMessage(), core::kFormulaFailureCaption, Buttons::Ok);
}

}  // namespace editor
