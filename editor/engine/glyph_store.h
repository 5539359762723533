#pragma once

#include <cstdint>
#include <string>

#include "core/glyph_table.h"
#include "editor/engine/drawing_field.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/glyph_walker.h"

namespace editor {

// Which action buttons are visible: none; Overwrite; Confirm, Cancel and Clear.
enum class StoreState { Hidden, Ready, Overwriting };

class GlyphStoreListener {
 public:
  virtual ~GlyphStoreListener() = default;
  // The drawn-code edit's text was set by the store.
  virtual void drawnCodeShown(const std::string& text) = 0;
  virtual void storeStateChanged(StoreState state) = 0;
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

  // Appends command and "|" to the drawn code and shows it (in every state).
  void collect(const std::string& command);
  // The user typed into the drawn-code edit; confirm stores this text, the next drawn command
  // replaces it.
  void drawnCodeEdited(std::string text) { shownCode_ = std::move(text); }

  // A character was chosen: clear field and code, then ready.
  void characterChosen();
  // The buttons act only in the state that shows them.
  // Ready -> overwriting; stops the stored glyph's walk and sets the size entry to 0.1.
  void overwrite();
  // Stores the drawn-code edit's text at selectedCode (when it is a line of the store), then
  // clears and hides. An empty text only shows the empty-field message.
  void confirm(std::int64_t selectedCode);
  // Hidden, then clear field and code; nothing is stored.
  void cancel();
  // Clear field and code; the state stays.
  void clear();

  StoreState state() const { return state_; }
  const std::string& drawnCode() const { return drawnCode_; }
  const std::string& shownCode() const { return shownCode_; }

 private:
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
  std::string drawnCode_;
  std::string shownCode_;  // the text of the drawn-code edit
  StoreState state_ = StoreState::Hidden;
};

}  // namespace editor
