#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor {

// One change the user can take back: a character's drawing (a stroke, a clear, a discard) and,
// for a store, the character's line of the font as well.
struct GlyphEdit {
  std::int64_t code = 0;
  std::string drawingBefore;
  std::string drawingAfter;
  // Both set for an edit of the font (a store, a point edit, a paste), neither otherwise.
  std::optional<std::string> lineBefore;
  std::optional<std::string> lineAfter;
  // The font's line count before and after, when the edit grew it (a variant past its end).
  std::optional<std::pair<std::size_t, std::size_t>> lineCounts;
};

// The session's undo and redo lists. Recording a new edit drops what was undone.
class EditHistory {
 public:
  void record(GlyphEdit edit);
  // The edit to take back (it moves to the redo list), or nothing.
  std::optional<GlyphEdit> undo();
  // The edit to make again (it moves back to the undo list), or nothing.
  std::optional<GlyphEdit> redo();

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }

 private:
  std::vector<GlyphEdit> done_;
  std::vector<GlyphEdit> undone_;
};

}  // namespace editor
