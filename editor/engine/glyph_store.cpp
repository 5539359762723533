/*
 * Gathers drawn commands into a glyph code, shows it and puts it into the font on request. Two
 * texts run side by side: the drawn code grows with each command, while the shown code may also
 * hold typed text. Choosing a character makes the store ready, overwrite begins the replacing, and
 * confirm or cancel ends it. Changes reach the listener as edits, and an open stroke is ended
 * first so that it stays an edit of its own.
 */
#include "editor/engine/glyph_store.h"

#include "core/fill_template.h"
#include "editor/engine/glyph_metrics.h"

namespace editor {
namespace {

// The commands that open and close a stroke on the drawing field.
bool opensStroke(const std::string& command) { return command.starts_with("G0 X"); }
bool closesStroke(const std::string& command) { return command == "G0 Z4"; }

}  // namespace

GlyphStore::GlyphStore(core::GlyphTable& fontStore, DrawingField& field, GlyphWalker& walker,
                       EditorDialogs& dialogs, GlyphStoreListener& listener)
    : fontStore_(fontStore),
      field_(field),
      walker_(walker),
      dialogs_(dialogs),
      listener_(listener) {}

void GlyphStore::collect(const std::string& command) {
  // A stroke whose release was not seen ends where the next one begins.
  if (opensStroke(command)) endOpenStroke();
  // Taken at the first command of a stroke and kept for the rest, so the edit spans the whole
  // stroke.
  if (!strokeStart_) strokeStart_ = shownCode_;
  // Growing the drawn code and not the shown one is what makes a drawn command replace typed text.
  drawnCode_ += core::fillTemplate("%1|", {core::Value(command)});
  showCode(drawnCode_);
  if (closesStroke(command)) endOpenStroke();
}

void GlyphStore::endOpenStroke() {
  if (!strokeStart_) return;
  std::string before = std::move(*strokeStart_);
  // A moved-from optional still holds a value, so without the reset the stroke would count as
  // open.
  strokeStart_.reset();
  recordDrawingChange(std::move(before), shownCode_);
}

void GlyphStore::recordDrawingChange(std::string before, std::string after) {
  // A negative code means no character is chosen, so the edit would belong to none.
  if (code_ < 0 || before == after) return;
  listener_.edited(GlyphEdit{code_, std::move(before), std::move(after), {}, {}, {}});
}

void GlyphStore::characterChosen(std::int64_t code) {
  // Comes before the new code is set, so the stroke is recorded for the character it was drawn
  // for.
  endOpenStroke();
  code_ = code;
  clearFieldAndCode();
  setState(StoreState::Ready);
}

void GlyphStore::overwrite() {
  if (state_ != StoreState::Ready) return;
  setState(StoreState::Overwriting);
  walker_.stopWalk();
  field_.setSizeEntry(core::Value(0.1));
}

void GlyphStore::confirm() {
  if (state_ == StoreState::Overwriting) storeDrawing();
}

void GlyphStore::storeDrawing() {
  if (shownCode_.empty()) {
    dialogs_.showMessage(kEmptyFieldMessage, kEmptyFieldTitle, Buttons::Ok);
    return;
  }
  endOpenStroke();
  const std::string lineBefore = fontStore_.line(code_);
  // What was drawn is finished like imported glyphs; text the user typed is stored as typed.
  std::string line = shownCode_ == drawnCode_
                         ? withTrailingTravel(simplifyStrokes(shownCode_, tolerance_))
                         : shownCode_;
  // Counted now because line is moved into the edit below.
  const std::size_t commandsAfter = commandCount(line);
  if (fontStore_.replaceLine(code_, line)) {
    listener_.edited(GlyphEdit{code_, shownCode_, "", lineBefore, std::move(line), {}});
    listener_.glyphStored(commandCount(shownCode_), commandsAfter);
  }
  clearFieldAndCode();
  setState(StoreState::Hidden);
}

void GlyphStore::cancel() {
  if (state_ != StoreState::Overwriting) return;
  setState(StoreState::Hidden);
  discardDrawing();
}

void GlyphStore::clear() {
  if (state_ == StoreState::Overwriting) discardDrawing();
}

void GlyphStore::discardDrawing() {
  endOpenStroke();
  // Must precede the clearing, which empties the shown code.
  recordDrawingChange(shownCode_, "");
  clearFieldAndCode();
}

void GlyphStore::restoreDrawing(const std::string& drawing) {
  // An open stroke is dropped unrecorded, as the restored drawing takes its place.
  strokeStart_.reset();
  drawnCode_ = drawing;
  showCode(drawing);
  field_.drawDrawing(drawing);
  setState(drawing.empty() ? StoreState::Ready : StoreState::Overwriting);
}

void GlyphStore::clearFieldAndCode() {
  field_.clearSurface();
  drawnCode_.clear();
  strokeStart_.reset();
  showCode(std::string());
}

void GlyphStore::setState(StoreState state) {
  // Set before the call, so a listener that asks state() gets the new one.
  state_ = state;
  listener_.storeStateChanged(state);
}

void GlyphStore::showCode(std::string text) {
  shownCode_ = std::move(text);
  listener_.drawnCodeShown(shownCode_);
}

}  // namespace editor
