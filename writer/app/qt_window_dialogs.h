#pragma once

#include <QWidget>

#include "writer/app/window_dialogs.h"

namespace writer {

// The window's dialogs with Qt: message boxes without icon, modal to the owner window, and a
// non-validating open-file dialog.
class QtWindowDialogs : public WindowDialogs {
 public:
  // The window that owns the boxes (may be set after construction).
  void setOwner(QWidget* owner) { owner_ = owner; }

  bool confirmNextCanvas(const std::string& text, const std::string& title) override;
  void warnFontNotSelected(const std::string& text, const std::string& title) override;
  void showFormulaFailure(const std::string& text) override;
  void reportProblem(const std::string& text) override;
  std::optional<std::string> chooseFontFile(const folders::ProgramFolder& folder) override;
  void showRefusal(const std::string& text, const std::string& title) override;
  CloseAnswer askBeforeClosing(const std::string& text) override;

 private:
  enum class Buttons { Ok, OkCancel };
  // True when the box was closed with OK.
  bool showMessage(const std::string& text, const std::string& title, Buttons buttons);

  QWidget* owner_ = nullptr;
};

}  // namespace writer
