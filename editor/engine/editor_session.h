#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/glyph_table.h"
#include "core/scheduler.h"
#include "editor/engine/drawing_field.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/editor_view.h"
#include "editor/engine/glyph_store.h"
#include "editor/engine/glyph_walker.h"

namespace editor {

// The editor's logic behind its main window: the font store, opening a font, the character
// list, choosing a character, the walk that redraws it, the glyph store and the save at close.
// The window forwards its events here and shows what the view calls ask for.
class EditorSession : private CaptureListener,
                      private DrawingFieldListener,
                      private GlyphStoreListener {
 public:
  static constexpr std::chrono::milliseconds kListFillDelay{1000};
  static constexpr const char* kUnsupportedTypeMessage =
      "Тип файла не поддерживается\r\nFile Type Not Supported";
  static constexpr std::int32_t kChosenSizeEntry = 10;

  EditorSession(core::Scheduler& scheduler, EditorDialogs& dialogs, EditorView& view,
                Surface& surface);

  // Just before the window is first shown: only the font button and the code label remain.
  void start();
  // The font button: the open dialog, the extension test, loading, and the list a second later.
  void chooseFont();
  // The list's selection moved to entry index.
  void chooseCharacter(std::int64_t index);
  void storedCodeEdited(std::string text);
  void drawnCodeEdited(std::string text) { store_.drawnCodeEdited(std::move(text)); }
  void sizeEntryEdited(std::string text) { field_.sizeEntryEdited(std::move(text)); }
  void overwrite() { store_.overwrite(); }
  void confirm();
  void cancel() { store_.cancel(); }
  void clear() { store_.clear(); }
  // The window is closing: the save prompt. True when the font was written.
  bool close();

  DrawingField& field() { return field_; }
  const GlyphStore& store() const { return store_; }
  const GlyphWalker& walker() const { return walker_; }
  const core::GlyphTable& fontStore() const { return fontStore_; }
  std::optional<std::int64_t> selectedCode() const { return selectedCode_; }
  const std::string& storedCode() const { return storedCode_; }

 private:
  void fillCharacterList();

  // CaptureListener
  void commandDrawn(const std::string& command) override { store_.collect(command); }
  // DrawingFieldListener
  void fieldVisibilityChanged(bool visible) override { view_.setFieldVisible(visible); }
  void sizeEntryChanged(const std::string& text) override { view_.setSizeEntryText(text); }
  void formulaFailed(const core::FormulaFailure& failure) override;
  // GlyphStoreListener
  void drawnCodeShown(const std::string& text) override { view_.setDrawnCodeText(text); }
  void storeStateChanged(StoreState state) override { view_.showActionButtons(state); }

  // Constant after construction.
  EditorDialogs& dialogs_;
  EditorView& view_;
  // State.
  core::GlyphTable fontStore_;
  std::optional<std::int64_t> selectedCode_;
  std::string storedCode_;  // the text of the stored-code edit
  DrawingField field_;
  GlyphWalker walker_;
  GlyphStore store_;
  std::unique_ptr<core::Timer> listFillTimer_;
};

}  // namespace editor
