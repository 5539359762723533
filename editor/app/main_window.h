#pragma once

#include <QWidget>
#include <memory>

#include "core/scheduler.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/editor_session.h"
#include "editor/engine/editor_view.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace editor {

class DrawingSurface;

// The editor's main window: its controls at their fixed places, widget events forwarded to the
// editor's logic, and the logic's view calls shown on the widgets.
class MainWindow : public QWidget, private EditorView {
  Q_OBJECT

 public:
  MainWindow(core::Scheduler& scheduler, EditorDialogs& dialogs);
  ~MainWindow() override;

  EditorSession& session() { return *session_; }
  DrawingSurface& surface() { return *surface_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildDrawingField();
  void connectControls();

  // EditorView
  void setChooseFontButtonVisible(bool visible) override;
  void setCharacterListVisible(bool visible) override;
  void setCharacterListEntries(const std::vector<std::string>& entries) override;
  void setCodeEditsVisible(bool visible) override;
  void setStoredCodeText(const std::string& text) override;
  void setDrawnCodeText(const std::string& text) override;
  void setCodeLabelText(const std::string& text) override;
  void showActionButtons(StoreState state) override;
  void setFieldVisible(bool visible) override;
  void setSizeEntryText(const std::string& text) override;

  QPushButton* chooseFontButton_;
  QLineEdit* drawnCodeEdit_;
  QLineEdit* storedCodeEdit_;
  QListWidget* characterList_;
  QLabel* codeLabel_;
  QPushButton* overwriteButton_;
  QPushButton* confirmButton_;
  QPushButton* cancelButton_;
  QPushButton* clearButton_;
  QGroupBox* field_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  QLineEdit* sizeEntry_ = nullptr;
  std::unique_ptr<EditorSession> session_;
  bool closed_ = false;
};

}  // namespace editor
