/*
 * Connects the editor's logic to Qt widgets. The window owns an EditorSession and is itself the
 * EditorView that the session reports to: widget events go into the session, and its results come
 * back through the private overrides, which change the widgets. The scheduler, the file system and
 * the dialogs come in by reference, so a test can put fakes in their place.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "core/file_system.h"
#include "core/scheduler.h"
#include "editor/engine/editor_dialogs.h"
#include "editor/engine/editor_session.h"
#include "editor/engine/editor_view.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace editor {

class DrawingSurface;
class FontOverviewWindow;
class SamplePreview;

// The editor's main window: its controls at their fixed places, widget events forwarded to the
// editor's logic, and the logic's view calls shown on the widgets.
class MainWindow : public QWidget, private EditorView {
  Q_OBJECT

 public:
  // All three are taken by reference, so the caller must keep them alive for as long as the window
  // lives.
  MainWindow(core::Scheduler& scheduler, core::FileSystem& files, EditorDialogs& dialogs);
  ~MainWindow() override;

  // The accessors dereference their pointers without a check, so they may be used only once
  // construction has filled them in.
  EditorSession& session() { return *session_; }
  DrawingSurface& surface() { return *surface_; }
  FontOverviewWindow& overview() { return *overview_; }

 protected:
  // Closing can be refused: with unsaved changes and the answer Cancel, close() returns false and
  // the window stays open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildDrawingField();
  void buildFileButtons();
  void buildSample();
  // Right of the field: the tools, the point entries, zoom, grid, the overview and copying.
  void buildGlyphTools();
  void connectGlyphTools();
  void refreshOverview();
  void connectControls();

  // EditorView
  void setTitle(const std::string& title) override;
  void setChooseFontButtonVisible(bool visible) override;
  void setCharacterListVisible(bool visible) override;
  void setCharacterListEntries(const std::vector<std::string>& entries) override;
  void setCharacterListEntry(std::int64_t index, const std::string& entry) override;
  void setCurrentCharacter(std::int64_t index) override;
  void setCodeEditsVisible(bool visible) override;
  void setStoredCodeText(const std::string& text, bool editable) override;
  void setSaveAvailable(bool available) override;
  // An empty optional means that no point is selected.
  void showSelectedPoint(std::optional<OutlinePoint> point) override;
  void showAdvance(std::optional<double> advance) override;
  void setDrawnCodeText(const std::string& text) override;
  void setCodeLabelText(const std::string& text) override;
  void showActionButtons(StoreState state) override;
  void setFieldVisible(bool visible) override;
  void setSizeEntryText(const std::string& text) override;
  void setGuides(const FieldGuides& guides) override;
  void showStoreCounts(std::size_t drawn, std::size_t stored) override;
  void showSample(const std::vector<SampleSegment>& segments) override;
  void setUndoAvailable(bool undo, bool redo) override;

  // Pointers without an initializer have no defined value until the constructor sets them, so
  // nothing may read them earlier, not even to compare them with null.
  QPushButton* chooseFontButton_;
  QPushButton* newFontButton_ = nullptr;
  QLineEdit* drawnCodeEdit_;
  QLineEdit* storedCodeEdit_;
  QListWidget* characterList_;
  QLabel* codeLabel_;
  QPushButton* overwriteButton_;
  QPushButton* confirmButton_;
  QPushButton* cancelButton_;
  QPushButton* clearButton_;
  QPushButton* saveButton_ = nullptr;
  QPushButton* saveAsButton_ = nullptr;
  QPushButton* undoButton_ = nullptr;
  QPushButton* redoButton_ = nullptr;
  QLabel* storeCountsLabel_ = nullptr;
  QGroupBox* field_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  QLineEdit* sizeEntry_ = nullptr;
  QLineEdit* toleranceEntry_ = nullptr;
  QLineEdit* sampleTextEdit_ = nullptr;
  SamplePreview* samplePreview_ = nullptr;
  QButtonGroup* toolGroup_ = nullptr;
  QLineEdit* pointXEntry_ = nullptr;
  QLineEdit* pointYEntry_ = nullptr;
  QLineEdit* advanceEntry_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QComboBox* gridChoice_ = nullptr;
  QCheckBox* snapBox_ = nullptr;
  FontOverviewWindow* overview_ = nullptr;
  // Declared last, so it is destroyed before the other members and before the QWidget base deletes
  // its child widgets.
  std::unique_ptr<EditorSession> session_;
};

}  // namespace editor
