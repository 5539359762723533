#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/glyph_table.h"
#include "editor/engine/drawing_field.h"
#include "editor/engine/edit_history.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/glyph_walker.h"
#include "editor/engine/stroke_simplifier.h"

namespace editor {

// Which action buttons are visible: none; Overwrite; Confirm, Cancel and Clear.
enum class StoreState { Hidden, Ready, Overwriting };

class GlyphStoreListener {
 public:
  virtual ~GlyphStoreListener() = default;
  // The drawn-code edit's text was set by the store.
  virtual void drawnCodeShown(const std::string& text) = 0;
  virtual void storeStateChanged(StoreState state) = 0;
  // A change the user may take back: a finished stroke, a clear, a discard or a store.
  virtual void edited(const GlyphEdit& edit) = 0;
  // A glyph was stored; its drawing had commandsBefore commands, the stored line has
  // commandsAfter (simplified, with the trailing travel).
  virtual void glyphStored(std::size_t commandsBefore, std::size_t commandsAfter) = 0;
};

// Collects the drawn commands into the drawn glyph code and runs the overwrite workflow that
// replaces the chosen character's line in the font store.
class GlyphStore {
 public:
  static constexpr const char* kEmptyFieldMessage =
      "Поле пустое!\r\nначертите что-нибудь.\r\nThe field is empty!\r\ndraw something.";
  static constexpr const char* kEmptyFieldTitle = "0";

  GlyphStore(core::GlyphTable& fontStore, DrawingField& field, GlyphWalker& walker,
             EditorDialogs& dialogs, GlyphStoreListener& listener);

  // Appends command and "|" to the drawn code and shows it (in every state). A stroke, from
  // its travel to its pen-raising command, is one edit.
  void collect(const std::string& command);
  // The user typed into the drawn-code edit; confirm stores this text, the next drawn command
  // replaces it.
  void drawnCodeEdited(std::string text) { shownCode_ = std::move(text); }

  // Character code was chosen: clear field and code, then ready.
  void characterChosen(std::int64_t code);
  // The buttons act only in the state that shows them.
  // Ready -> overwriting; stops the stored glyph's walk and sets the size entry to 0.1.
  void overwrite();
  // Stores the drawn-code edit's text at the chosen code (a drawing simplified and ended with a
  // travel to its advance; typed text as it is) (when it is a line of the store), then clears and
  // hides. An empty text only shows the empty-field message.
  void confirm();
  // Stores the drawing as confirm does, in any state (Save asks for it).
  void storeDrawing();
  // Hidden, then clear field and code; nothing is stored.
  void cancel();
  // Clear field and code; the state stays.
  void clear();

  // A stroke whose pen-raising command has not come yet counts as finished from here on.
  void endOpenStroke();
  // Something drawn or typed for the chosen character that is not stored in the font.
  bool hasUnstoredDrawing() const { return code_ >= 0 && !shownCode_.empty(); }
  // Drops the unstored drawing as one edit (so undo brings it back) and clears the field.
  void discardDrawing();
  // Shows drawing as the chosen character's drawn code, in red, after an undo or redo; the
  // overwrite buttons show when there is something to store.
  void restoreDrawing(const std::string& drawing);

  // In field pixels; 0 keeps every point that is not on a straight line.
  void setSimplifyTolerance(double tolerance) { tolerance_ = tolerance; }

  StoreState state() const { return state_; }
  const std::string& drawnCode() const { return drawnCode_; }
  const std::string& shownCode() const { return shownCode_; }

 private:
  void recordDrawingChange(std::string before, std::string after);
  void clearFieldAndCode();
  void setState(StoreState state);
  void showCode(std::string text);

  // Constant after construction.
  core::GlyphTable& fontStore_;
  DrawingField& field_;
  GlyphWalker& walker_;
  EditorDialogs& dialogs_;
  GlyphStoreListener& listener_;
  // State.
  std::int64_t code_ = -1;  // the chosen character
  std::string drawnCode_;
  std::string shownCode_;                   // the text of the drawn-code edit
  std::optional<std::string> strokeStart_;  // the shown code when the open stroke began
  StoreState state_ = StoreState::Hidden;
  double tolerance_ = kDefaultSimplifyTolerance;
};

}  // namespace editor
