#pragma once

#include <QDialog>
#include <QSerialPort>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qtsupport/qt_scheduler.h"
#include "sender/engine/grbl_sender.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace writer {

// What the plotter window needs of the writer's window.
struct PlotterSources {
  // The files the writer's last run wrote, in order.
  std::function<std::vector<std::filesystem::path>()> lastRunFiles;
  // The pen codes now set, so that a pause waits for the pen to be up and a stop lifts it.
  std::function<sender::PenCodeTexts()> penCodes;
  // Where "Choose files" starts.
  std::filesystem::path gcodeFolder;
};

// The "Плоттер Plotter" window: a serial port to a Grbl-family controller, the controller's
// state, and jobs of G-code files sent through the sender engine, checked, paused at the pen's
// next lift, held, stopped; with a console of the lines that pass. It stays open beside the
// writer's window (hiding it keeps the connection).
class PlotterDialog : public QDialog, private sender::SenderListener {
  Q_OBJECT

 public:
  PlotterDialog(PlotterSources sources, QWidget* parent);
  ~PlotterDialog() override;

  bool jobRunning() const { return sender_.jobRunning(); }
  // Stops the job as the Stop button does and calls done once it has ended.
  void stopThen(std::function<void()> done);

  // The questions this window asks (the next sheet), answered in code by tests: true for OK.
  std::function<bool(const QString& text)> ask;

  void connectPort(const QString& name);
  void refreshPorts();

 private:
  void toggleConnection();
  void disconnectPort();
  void readPort();
  void portFailed(QSerialPort::SerialPortError error);
  void startJob(sender::GrblSender::Mode mode);
  // The listed files made ready to send; nothing, with the problem shown, when one cannot be.
  std::optional<std::vector<sender::Program>> readPrograms();
  void showEstimate();
  void chooseFiles();
  void takeLastRunFiles();
  void sendTypedCommand();
  void updateControls();
  void showProblem(const QString& text);
  void appendConsole(const QString& line);

  // SenderListener
  void writeToController(std::string_view bytes) override;
  void jobEnded(sender::JobOutcome outcome, const std::string& why) override;
  void controllerStarted(const std::string& version) override;
  void controllerMissing() override;
  void statusChanged(const sender::MachineStatus& status) override;
  void consoleLine(sender::Direction direction, const std::string& line) override;
  void progressChanged(const sender::JobProgress& progress) override;
  void lineFailed(const sender::LineFailure& failure) override;
  void alarmRaised(int code, const std::string& text) override;
  void nextSheetNeeded(std::size_t nextFile) override;
  void paused() override;
  void answeringChanged(bool answering) override;

  // Constant after construction.
  PlotterSources sources_;
  qtsupport::QtScheduler scheduler_;
  QSerialPort port_;
  sender::GrblSender sender_;

  QComboBox* portBox_ = nullptr;
  QComboBox* baudBox_ = nullptr;
  QPushButton* connectButton_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* stateLabel_ = nullptr;
  QLabel* positionLabel_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  QListWidget* filesList_ = nullptr;
  QPushButton* checkButton_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* pauseButton_ = nullptr;
  QPushButton* holdButton_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPushButton* unlockButton_ = nullptr;
  QPushButton* homeButton_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QLabel* estimateLabel_ = nullptr;
  QSpinBox* feedOverrideBox_ = nullptr;
  QListWidget* errorsList_ = nullptr;
  QPlainTextEdit* console_ = nullptr;
  QLineEdit* commandField_ = nullptr;

  // State.
  bool paused_ = false;
  bool held_ = false;
  std::function<void()> afterJob_;
};

}  // namespace writer
