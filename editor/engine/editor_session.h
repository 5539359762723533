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
#include "editor/engine/point_editing.h"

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
inline constexpr const char* kBadCoordinateMessage =
    "Координата - это число от -10000 до 10000.\r\n"
    "A coordinate is a number from -10000 to 10000.";
inline constexpr const char* kPastTheFontsEndMessage =
    "В шрифте нет строки для этого кода.\r\n"
    "The font has no line for this code.";
inline constexpr const char* kNothingCopiedMessage =
    "Сначала скопируйте символ.\r\nCopy a character first.";
inline constexpr const char* kStoreBeforeSavingQuestion =
    "Рисунок не записан в шрифт. Записать его перед сохранением?\r\n"
    "The drawing is not stored in the font. Store it before saving?";
// The stored-code edit shows a longer line cut, ending in "..." (byte 0x85 in Windows-1251),
// and read-only: an edit of megabytes would freeze the window.
inline constexpr std::size_t kLongestShownCode = 4096;

// The editor's logic behind its main window: the font store and its file, opening a font, the
// character list, choosing a character, the walk that redraws it, the glyph store, undo and
// redo, the guides and closing. The window forwards its events here and shows what the view
// calls ask for.
// What the mouse does on the field: draw strokes, or select and move the chosen glyph's points.
enum class FieldTool { Draw, Points };

class EditorSession : private CaptureListener,
                      private DrawingFieldListener,
                      private GlyphStoreListener {
 public:
  static constexpr std::chrono::milliseconds kListFillDelay{1000};
  static constexpr const char* kUnsupportedTypeMessage =
      "Тип файла не поддерживается\r\nFile Type Not Supported";
  static constexpr std::int32_t kChosenSizeEntry = 10;
  static constexpr const char* kInitialSampleText = "The quick brown fox";
  // A typed coordinate beyond this many glyph units is refused.
  static constexpr double kLargestCoordinate = 10000;
  // One wheel step with Ctrl zooms by this factor; without Ctrl it pans this many pixels.
  static constexpr double kWheelZoom = 1.25;
  static constexpr double kWheelPan = 40;

  EditorSession(core::Scheduler& scheduler, core::FileSystem& files, EditorDialogs& dialogs,
                EditorView& view, Surface& surface);

  // Just before the window is first shown: only the font buttons and the code label remain.
  void start();
  // A font of 256 empty lines in memory; Save asks where it goes.
  void newFont();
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
  // True when written. Both ask first whether a drawing not stored yet is to be stored; neither
  // does anything while no font is open.
  bool save();
  bool saveAs();
  // Mouse and wheel on the field: the middle button, or the left one with Space held, pans;
  // otherwise the tool decides. Coordinates are surface pixels.
  void fieldPress(MouseButton button, int x, int y, unsigned keyFlags);
  void fieldMove(int x, int y, unsigned keyFlags);
  void fieldRelease(int x, int y, unsigned keyFlags);
  // Steps of the wheel (positive away from the user): zoom about the pixel with Ctrl, else pan
  // up and down (sideways with Shift).
  void fieldWheel(double steps, int x, int y, unsigned keyFlags);
  void setTool(FieldTool tool);
  void zoomBy(double factor);
  // The whole glyph (ink, baseline, origin and advance) with room around it; "100 %": ten
  // pixels a unit with the origin where the field has it at start.
  void fitGlyph();
  void zoomHome();
  // Step 0 is no grid.
  void setGrid(double step, bool snap);

  // The chosen glyph's selected point and stroke; each change is one edit to undo.
  void deletePoint();
  void deleteStroke();
  void reverseStroke();
  // Typed coordinates of the selected point and the advance; a text that is not a number within
  // kLargestCoordinate is refused with a message and the entries show the glyph again.
  void pointTyped(const std::string& xText, const std::string& yText);
  void advanceTyped(const std::string& text);

  // The chosen glyph to the editor's clipboard; pasted onto the chosen code (which must be a
  // line of the font) or as its character's next variant (line 256 k + n, the font growing
  // when it must), each one edit.
  void copyGlyph();
  void pasteGlyph();
  void pasteAsVariant();

  // The window wants to close: asks about an unstored drawing and unsaved changes. False when
  // the user chose to go on editing.
  [[nodiscard]] bool close();

  DrawingField& field() { return field_; }
  const GlyphStore& store() const { return store_; }
  const GlyphWalker& walker() const { return walker_; }
  const core::GlyphTable& fontStore() const { return fontStore_; }
  const FontDocument& document() const { return document_; }
  std::optional<std::int64_t> selectedCode() const { return selectedCode_; }
  const std::string& storedCode() const { return walker_.text(); }
  const PointEditing& points() const { return points_; }
  FieldTool tool() const { return tool_; }

 private:
  void fillCharacterList();
  void showStoredCode();
  // Asks whether an unstored drawing is to be stored; false when the user cancels the save.
  bool storeDrawingBeforeSaving();
  bool writeFont();
  // The choosing sequence: stored glyph walked in blue, drawing cleared, ready.
  void showCharacter(std::int64_t index);
  void apply(const GlyphEdit& edit, bool forward);
  // The chosen glyph's line becomes line, as one edit.
  void editLine(const std::string& line);
  void pointsChanged(PointEditing::Effect effect);
  // Draws the field again at once from the codes (after a view change or a point edit).
  void renderField();
  void showPointEntries();
  // The line grows to hold code (empty lines between); for a variant past the font's end.
  bool editable() const;
  FieldMapping fittedMapping() const;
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
  bool fontOpen_ = false;
  FieldTool tool_ = FieldTool::Draw;
  std::optional<std::pair<int, int>> panFrom_;
  std::optional<std::string> clipboard_;
  std::optional<std::int64_t> selectedCode_;
  std::string sampleText_ = kInitialSampleText;
  DrawingField field_;
  GlyphWalker walker_;
  GlyphStore store_;
  PointEditing points_;
  EditHistory history_;
  std::unique_ptr<core::Timer> listFillTimer_;
};

}  // namespace editor
