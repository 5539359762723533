/*
 * Moves edits between two stacks, the newest at the back of each.
 */
#include "editor/engine/edit_history.h"

namespace editor {

void EditHistory::record(GlyphEdit edit) {
  done_.push_back(std::move(edit));
  undone_.clear();
}

std::optional<GlyphEdit> EditHistory::undo() {
  if (done_.empty()) return std::nullopt;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  // A copy is returned; the edit itself stays listed for redo.
  return undone_.back();
}

std::optional<GlyphEdit> EditHistory::redo() {
  if (undone_.empty()) return std::nullopt;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return done_.back();
}

}  // namespace editor
