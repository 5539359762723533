#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/file_system.h"
#include "core/glyph_table.h"
#include "core/scheduler.h"
#include "editor/engine/drawing_field.h"
#include "editor/engine/edit_history.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/editor_view.h"
#include "editor/engine/font_document.h"
#include "editor/engine/glyph_metrics.h"
#include "editor/engine/glyph_store.h"
#include "editor/engine/glyph_walker.h"

namespace editor {

inline constexpr const char* kSaveQuestion = "Сохранить изменения?\r\nSave changes?";
inline constexpr const char* kUnstoredDrawingAtClose =
    "Рисунок не записан в шрифт и пропадёт. Закрыть?\r\n"
    "The drawing is not stored in the font and will be lost. Close anyway?";
inline constexpr const char* kUnstoredDrawingQuestion =
    "Рисунок не записан в шрифт. Отбросить его?\r\n"
    "(Отменить - Ctrl+Z)\r\n"
    "The drawing is not stored in the font. Discard it?\r\n"
    "(Undo - Ctrl+Z)";

// The editor's logic behind its main window: the font store and its file, opening a font, the
// character list, choosing a character, the walk that redraws it, the glyph store, undo and
// redo, the guides and closing. The window forwards its events here and shows what the view
// calls ask for.
class EditorSession : private CaptureListener,
                      private DrawingFieldListener,
                      private GlyphStoreListener {
 public:
  static constexpr std::chrono::milliseconds kListFillDelay{1000};
  static constexpr const char* kUnsupportedTypeMessage =
      "Тип файла не поддерживается\r\nFile Type Not Supported";
  static constexpr std::int32_t kChosenSizeEntry = 10;
  static constexpr const char* kInitialSampleText = "The quick brown fox";

  EditorSession(core::Scheduler& scheduler, core::FileSystem& files, EditorDialogs& dialogs,
                EditorView& view, Surface& surface);

  // Just before the window is first shown: only the font button and the code label remain.
  void start();
  // The font button: the open dialog, then openFont.
  void chooseFont();
  // The extension test, reading (a missing file or one that is not a font is refused with a
  // message and changes nothing; one that may be no font opens only when the user agrees), and
  // the list a second later. True when the font opened.
  bool openFont(const std::string& path);
  // The list's selection moved to entry index. An unstored drawing is discarded only when the
  // user agrees; otherwise the list goes back to the chosen character.
  void chooseCharacter(std::int64_t index);
  void storedCodeEdited(std::string text);
  void drawnCodeEdited(std::string text) { store_.drawnCodeEdited(std::move(text)); }
  void sizeEntryEdited(std::string text) { field_.sizeEntryEdited(std::move(text)); }
  void overwrite() { store_.overwrite(); }
  void confirm() { store_.confirm(); }
  void cancel() { store_.cancel(); }
  void clear() { store_.clear(); }
  // Takes back (or makes again) the last stroke, clear, discard or store, whichever character
  // it belongs to; that character is shown.
  void undo();
  void redo();
  // The sample text (Windows-1251 bytes) is drawn again with the font as edited.
  void sampleTextEdited(std::string text);
  // The tolerance entry's text (field pixels); a text that is not a number >= 0 keeps the last.
  void simplifyToleranceEdited(const std::string& text);
  // True when written.
  bool save();
  bool saveAs();
  // The window wants to close: asks about an unstored drawing and unsaved changes. False when
  // the user chose to go on editing.
  [[nodiscard]] bool close();

  DrawingField& field() { return field_; }
  const GlyphStore& store() const { return store_; }
  const GlyphWalker& walker() const { return walker_; }
  const core::GlyphTable& fontStore() const { return fontStore_; }
  const FontDocument& document() const { return document_; }
  std::optional<std::int64_t> selectedCode() const { return selectedCode_; }
  const std::string& storedCode() const { return storedCode_; }

 private:
  void fillCharacterList();
  // The choosing sequence: stored glyph walked in blue, drawing cleared, ready.
  void showCharacter(std::int64_t index);
  void apply(const GlyphEdit& edit, bool forward);
  void fontChanged();
  void showSample();
  void updateGuides();

  // CaptureListener
  void commandDrawn(const std::string& command) override { store_.collect(command); }
  // DrawingFieldListener
  void fieldVisibilityChanged(bool visible) override { view_.setFieldVisible(visible); }
  void sizeEntryChanged(const std::string& text) override { view_.setSizeEntryText(text); }
  void formulaFailed(const core::FormulaFailure& failure) override;
  // GlyphStoreListener
  void drawnCodeShown(const std::string& text) override { view_.setDrawnCodeText(text); }
  void storeStateChanged(StoreState state) override { view_.showActionButtons(state); }
  void edited(const GlyphEdit& edit) override;
  void glyphStored(std::size_t drawn, std::size_t stored) override {
    view_.showStoreCounts(drawn, stored);
  }

  // Constant after construction.
  core::FileSystem& files_;
  EditorDialogs& dialogs_;
  EditorView& view_;
  // State.
  core::GlyphTable fontStore_;
  FontDocument document_;
  FontMetrics metrics_;
  std::optional<std::int64_t> selectedCode_;
  std::string storedCode_;  // the text of the stored-code edit
  std::string sampleText_ = kInitialSampleText;
  DrawingField field_;
  GlyphWalker walker_;
  GlyphStore store_;
  EditHistory history_;
  std::unique_ptr<core::Timer> listFillTimer_;
};

}  // namespace editor
