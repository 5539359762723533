#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/engine/field_guides.h"
#include "editor/engine/glyph_outline.h"
#include "editor/engine/glyph_store.h"
#include "editor/engine/sample_line.h"

namespace editor {

// What the editor changes in its window. Texts are Windows-1251 bytes unless said otherwise.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // UTF-8: the font's file name, marked while there are unsaved changes.
  virtual void setTitle(const std::string& title) = 0;
  virtual void setChooseFontButtonVisible(bool visible) = 0;
  virtual void setCharacterListVisible(bool visible) = 0;
  virtual void setCharacterListEntries(const std::vector<std::string>& entries) = 0;
  virtual void setCharacterListEntry(std::int64_t index, const std::string& entry) = 0;
  // Selects the entry without reporting it as the user's choice.
  virtual void setCurrentCharacter(std::int64_t index) = 0;
  // drawnCodeEdit and storedCodeEdit together.
  virtual void setCodeEditsVisible(bool visible) = 0;
  // A line too long to edit shows cut and read-only.
  virtual void setStoredCodeText(const std::string& text, bool editable) = 0;
  virtual void setDrawnCodeText(const std::string& text) = 0;
  virtual void setCodeLabelText(const std::string& text) = 0;
  // Overwrite in Ready; Confirm, Cancel and Clear in Overwriting; none in Hidden.
  virtual void showActionButtons(StoreState state) = 0;
  virtual void setFieldVisible(bool visible) = 0;
  virtual void setSizeEntryText(const std::string& text) = 0;
  virtual void setGuides(const FieldGuides& guides) = 0;
  // The last store: commands drawn and commands stored.
  virtual void showStoreCounts(std::size_t drawn, std::size_t stored) = 0;
  // The selected point's coordinates in the entries (empty without one) and the glyph's
  // advance (empty for a glyph without any X).
  virtual void showSelectedPoint(std::optional<OutlinePoint> point) = 0;
  virtual void showAdvance(std::optional<double> advance) = 0;
  // Save and Save As: only while a font is open.
  virtual void setSaveAvailable(bool available) = 0;
  // Whether there is an edit to undo and one to redo.
  virtual void setUndoAvailable(bool undo, bool redo) = 0;
  // The sample text as the writer draws it with the font as edited.
  virtual void showSample(const std::vector<SampleSegment>& segments) = 0;
};

}  // namespace editor
