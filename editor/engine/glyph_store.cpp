#include "editor/engine/glyph_store.h"

#include "core/text_rules.h"

namespace editor {

GlyphStore::GlyphStore(core::GlyphTable& fontStore, DrawingField& field, GlyphWalker& walker,
                       EditorDialogs& dialogs, GlyphStoreListener& listener)
    : fontStore_(fontStore),
      field_(field),
      walker_(walker),
      dialogs_(dialogs),
      listener_(listener) {}

void GlyphStore::collect(const std::string& command) {
  drawnCode_ += core::fillTemplate("%1|", {core::Value(command)});
  showCode(drawnCode_);
}

void GlyphStore::characterChosen() {
  clearFieldAndCode();
  setState(StoreState::Ready);
}

void GlyphStore::overwrite() {
  if (state_ != StoreState::Ready) return;
  setState(StoreState::Overwriting);
  walker_.stopWalk();
  field_.setSizeEntry(core::Value(0.1));
}

void GlyphStore::confirm(std::int64_t selectedCode) {
  if (state_ != StoreState::Overwriting) return;
  if (shownCode_.empty()) {
    dialogs_.showMessage(kEmptyFieldMessage, kEmptyFieldTitle, Buttons::Ok);
    return;
  }
  fontStore_.replaceLine(selectedCode, shownCode_);
  clearFieldAndCode();
  setState(StoreState::Hidden);
}

void GlyphStore::cancel() {
  if (state_ != StoreState::Overwriting) return;
  setState(StoreState::Hidden);
  clearFieldAndCode();
}

void GlyphStore::clear() {
  if (state_ == StoreState::Overwriting) clearFieldAndCode();
}

void GlyphStore::clearFieldAndCode() {
  field_.clearSurface();
  drawnCode_.clear();
  showCode(std::string());
}

void GlyphStore::setState(StoreState state) {
  state_ = state;
  listener_.storeStateChanged(state);
}

void GlyphStore::showCode(std::string text) {
  shownCode_ = std::move(text);
  listener_.drawnCodeShown(shownCode_);
}

}  // namespace editor
