#pragma once

#include <string>
#include <vector>

#include "editor/engine/glyph_store.h"

namespace editor {

// What the editor changes in its window. Texts are Windows-1251 bytes.
class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual void setChooseFontButtonVisible(bool visible) = 0;
  virtual void setCharacterListVisible(bool visible) = 0;
  virtual void setCharacterListEntries(const std::vector<std::string>& entries) = 0;
  // drawnCodeEdit and storedCodeEdit together.
  virtual void setCodeEditsVisible(bool visible) = 0;
  virtual void setStoredCodeText(const std::string& text) = 0;
  virtual void setDrawnCodeText(const std::string& text) = 0;
  virtual void setCodeLabelText(const std::string& text) = 0;
  // Overwrite in Ready; Confirm, Cancel and Clear in Overwriting; none in Hidden.
  virtual void showActionButtons(StoreState state) = 0;
  virtual void setFieldVisible(bool visible) = 0;
  virtual void setSizeEntryText(const std::string& text) = 0;
};

}  // namespace editor
