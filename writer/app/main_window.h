#pragma once

#include <QElapsedTimer>
#include <QUrl>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

#include "core/file_system.h"
#include "core/scheduler.h"
#include "writer/app/window_dialogs.h"
#include "writer/engine/ports/writer_view.h"
#include "writer/engine/run/progress_report.h"
#include "writer/engine/writer.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace writer {

class FolderWatch;
class HelpLink;
class OutputListModel;
class PlotterDialog;
class PreviewSurface;
class StatusArea;
class ThreadedTextReader;

// What the window is built on; the references must outlive it.
struct MainWindowEnvironment {
  core::Scheduler& scheduler;
  WindowDialogs& dialogs;
  core::FileSystem& files;
  folders::ProgramFolder programFolder;
  // The page the help link opens.
  QUrl helpAddress;
  // Another program writes in the program folder: the window shows runs but writes nothing and
  // leaves the folder "dat" to the other (files is then one that refuses every change).
  std::string readOnlyBecause;
};

// The writer's main window: its controls at their fixed places, widget events forwarded to the
// writer, the writer's view calls shown on the widgets, and the watch of the folder "dat".
// Construction starts the writer (settings, layout, font) and the watch, as at program start.
class MainWindow : public QWidget, private WriterView {
  Q_OBJECT

 public:
  explicit MainWindow(MainWindowEnvironment environment);
  ~MainWindow() override;

  Writer& writer() { return *writer_; }
  PreviewSurface& preview() { return *preview_; }
  // The strip under the controls where the window reports its work.
  StatusArea& statusArea() { return *statusArea_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildTextPanel();
  void buildSettingsGroup();
  void buildBottomRow();
  void connectControls();
  void addShortcuts();
  void addShortcut(QAbstractButton* button, const QKeySequence& keys, const char* tip);
  void refreshProgress();
  void chooseFont();
  void openMachineDialog();
  void openPageDialog();
  // The preview's lines for the page's margins, from the settings as they are.
  void showPageGuides();
  void openPlotter();
  void editPenCode(QLineEdit* penField, const QString& text);
  void openHandDialog();
  void textAreaEdited();
  // Asks before closing loses unsaved G-code lines or an unfinished run (the run waits meanwhile);
  // false when the window is to stay open.
  bool mayCloseWithoutLoss();

  // WriterView
  void runStateChanged(RunState state) override;
  void outputLineAppended(std::string_view line) override;
  void outputLinesRemoved(std::size_t count) override;
  void outputCleared() override;
  void textAreaReplaced(std::string_view bytes) override;
  void settingTextChanged(layout::SettingField field, const std::string& text,
                          std::size_t caret) override;
  void penCodesLoaded(const std::string& penDown, const std::string& penUp) override;
  void saveButtonVisibilityChanged(bool visible) override;
  void alsoSvgLoaded(bool on) override;
  void missingCharactersChanged(const std::vector<unsigned char>& codes) override;
  void inkLeftOfCanvasChanged(const std::vector<unsigned char>& codes) override;
  void speedLoaded(GlyphPace pace) override;
  void outsideCodePageChanged(const std::u32string& characters) override;
  void queueItemAppended(const std::string& path) override;
  void queueCleared() override;
  void queueItemSelected(std::size_t index) override;
  void outputFileWritten(const std::filesystem::path& path, OutputFile kind) override;
  void handSeedUsed(std::uint64_t seed) override;
  void damagedVariantsFound(const std::vector<hand::DamagedVariant>& damaged) override;

  static constexpr std::size_t kSettingCount = 5;

  WindowDialogs& dialogs_;
  const folders::ProgramFolder programFolder_;
  QPlainTextEdit* textArea_ = nullptr;
  QListWidget* queueList_ = nullptr;
  std::array<QLineEdit*, kSettingCount> settingFields_{};
  QPushButton* eraseButton_ = nullptr;
  QPushButton* pageButton_ = nullptr;
  QComboBox* speedBox_ = nullptr;
  PreviewSurface* preview_ = nullptr;
  OutputListModel* outputModel_ = nullptr;
  QListView* outputList_ = nullptr;
  HelpLink* helpLink_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* machineButton_ = nullptr;
  QPushButton* plotterButton_ = nullptr;
  PlotterDialog* plotter_ = nullptr;  // made when first opened
  // The files of the last run, for the plotter; a start after a stop begins a new list.
  std::vector<std::filesystem::path> lastRunFiles_;
  bool newRun_ = true;
  QPushButton* handButton_ = nullptr;
  QLineEdit* penUpField_ = nullptr;
  QLineEdit* penDownField_ = nullptr;
  QCheckBox* alsoSvgBox_ = nullptr;
  StatusArea* statusArea_ = nullptr;
  QLabel* progressField_ = nullptr;
  QLabel* missingCharactersField_ = nullptr;
  QLabel* inkLeftField_ = nullptr;
  QLabel* outsideCodePageField_ = nullptr;
  QLabel* largeTextField_ = nullptr;
  QLabel* penCodeProblemField_ = nullptr;
  QLabel* handField_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  QElapsedTimer sinceStart_;
  ProgressReport progressReport_;
  std::unique_ptr<ThreadedTextReader> textReader_;
  std::unique_ptr<Writer> writer_;
  std::unique_ptr<FolderWatch> folderWatch_;
};

}  // namespace writer
