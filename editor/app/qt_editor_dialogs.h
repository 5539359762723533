#pragma once

#include <QWidget>

#include "editor/engine/editor_dialogs.h"
#include "editor/engine/font_folders.h"

namespace editor {

// The editor's questions answered with Qt: message boxes without icon and non-validating file
// dialogs with the single filter ".shom", all modal to the owner window.
class QtEditorDialogs : public EditorDialogs {
 public:
  // The window that owns the boxes and dialogs (may be set after construction).
  void setOwner(QWidget* owner) { owner_ = owner; }
  // Where the open dialog starts and where its "Shipped fonts" button leads.
  void setFontFolders(FontFolders folders) { folders_ = std::move(folders); }

  Answer showMessage(std::string_view text, std::string_view title, Buttons buttons) override;
  std::optional<std::string> chooseFontToOpen() override;
  std::optional<std::string> chooseFontToSave(const std::string& proposedPath) override;

 private:
  QWidget* owner_ = nullptr;
  FontFolders folders_{".", std::nullopt};
};

}  // namespace editor
