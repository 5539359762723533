#pragma once

#include <QWidget>

#include "editor/engine/editor_dialogs.h"

namespace editor {

// The editor's questions answered with Qt: message boxes without icon and non-validating file
// dialogs with the single filter ".shom", all modal to the owner window.
class QtEditorDialogs : public EditorDialogs {
 public:
  // The window that owns the boxes and dialogs (may be set after construction).
  void setOwner(QWidget* owner) { owner_ = owner; }

  Answer showMessage(std::string_view text, std::string_view title, Buttons buttons) override;
  std::optional<std::string> chooseFontToOpen() override;
  std::optional<std::string> chooseFontToSave(const std::string& proposedPath) override;

 private:
  std::optional<std::string> choosePath(const char* title, const QString& folder,
                                        const QString& proposedName);

  QWidget* owner_ = nullptr;
};

}  // namespace editor
