/*
 * Connects a serial port, the sender engine and the window's widgets. Bytes from the port go into
 * the sender, which calls back through the listener methods with bytes to write, states, progress
 * and failures. Buttons call the sender, and updateControls then derives what may be pressed from
 * the port, the sender, the file list and two flags. Files are read and prepared once for the time
 * estimate and again when a job starts. Work that could re-enter the sender from its own callback
 * is put off with a zero timer.
 */
#include "writer/app/plotter_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "sender/engine/plot_time.h"
#include "sender/engine/progress_text.h"

namespace writer {
namespace {

// Past this many lines the console drops its oldest ones, so a long job does not make the window
// grow without end.
constexpr int kConsoleLines = 2000;

QPushButton* button(const char* name, const char* text, QWidget* parent) {
  auto* pushButton = new QPushButton(QString::fromUtf8(text), parent);
  pushButton->setObjectName(QString::fromLatin1(name));
  return pushButton;
}

// The text can be selected with the mouse so that a version or an error message can be copied.
QLabel* label(const char* name, QWidget* parent) {
  auto* text = new QLabel(parent);
  text->setObjectName(QString::fromLatin1(name));
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return text;
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The sender gets the scheduler and this dialog as its listener before the widgets exist, and the
// listener methods use those widgets, so nothing may drive the sender until they are built. The
// sources must hold callable functions already, since the file list is filled at the end of this
// constructor.
PlotterDialog::PlotterDialog(PlotterSources sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)), sender_(scheduler_, *this) {
  setObjectName(QStringLiteral("plotterDialog"));
  setWindowTitle(QStringLiteral("Плоттер Plotter"));
  // The default question is a modal box, whose exec runs an event loop of its own; closing the box
  // counts as Cancel.
  ask = [this](const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    this);
    return box.exec() == QMessageBox::Ok;
  };

  portBox_ = new QComboBox(this);
  portBox_->setObjectName(QStringLiteral("portBox"));
  // Editable, so that a port the system does not list can be typed in.
  portBox_->setEditable(true);
  portBox_->setMinimumContentsLength(18);
  auto* refreshButton = button("refreshButton", "Обновить / Refresh", this);
  baudBox_ = new QComboBox(this);
  baudBox_->setObjectName(QStringLiteral("baudBox"));
  for (const int baud : {9600, 19200, 38400, 57600, 115200, 230400, 250000, 460800, 921600}) {
    baudBox_->addItem(QString::number(baud));
  }
  // The box is not editable, so this selects a matching row; a speed missing from the list above
  // would leave the first one, 9600, selected.
  baudBox_->setCurrentText(QStringLiteral("115200"));
  connectButton_ = button("connectButton", "Подключить / Connect", this);

  versionLabel_ = label("versionLabel", this);
  stateLabel_ = label("stateLabel", this);
  positionLabel_ = label("positionLabel", this);
  problemLabel_ = label("problemLabel", this);
  problemLabel_->setWordWrap(true);
  problemLabel_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

  filesList_ = new QListWidget(this);
  filesList_->setObjectName(QStringLiteral("filesList"));
  auto* lastRunButton = button("lastRunButton", "Файлы прогона / Files of the last run", this);
  auto* chooseButton = button("chooseFilesButton", "Выбрать… / Choose…", this);

  checkButton_ = button("checkButton", "Проверить / Check", this);
  checkButton_->setToolTip(
      QStringLiteral("The controller reads every line in its check mode ($C); nothing moves"));
  startButton_ = button("startButton", "Пуск / Start", this);
  pauseButton_ = button("pauseButton", "Пауза / Pause", this);
  pauseButton_->setToolTip(
      QStringLiteral("Stops at the pen's next lift: the pen is up while paused"));
  holdButton_ = button("holdButton", "Задержка / Hold (перо внизу, pen stays down)", this);
  stopButton_ = button("stopButton", "Стоп / Stop", this);
  stopButton_->setToolTip(QStringLiteral("Hold, wait, reset, pen up"));
  unlockButton_ = button("unlockButton", "Разблокировать / Unlock", this);
  homeButton_ = button("homeButton", "Домой / Home", this);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("progressBar"));
  progressLabel_ = label("progressLabel", this);
  estimateLabel_ = label("estimateLabel", this);
  estimateLabel_->setWordWrap(true);
  feedOverrideBox_ = new QSpinBox(this);
  feedOverrideBox_->setObjectName(QStringLiteral("feedOverrideBox"));
  feedOverrideBox_->setRange(10, 200);
  feedOverrideBox_->setSingleStep(10);
  feedOverrideBox_->setValue(100);
  feedOverrideBox_->setSuffix(QStringLiteral(" %"));

  errorsList_ = new QListWidget(this);
  errorsList_->setObjectName(QStringLiteral("errorsList"));
  errorsList_->setMaximumHeight(80);
  console_ = new QPlainTextEdit(this);
  console_->setObjectName(QStringLiteral("console"));
  console_->setReadOnly(true);
  console_->setMaximumBlockCount(kConsoleLines);
  console_->setFont(QFont(QStringLiteral("monospace")));
  commandField_ = new QLineEdit(this);
  commandField_->setObjectName(QStringLiteral("commandField"));
  commandField_->setPlaceholderText(QStringLiteral("G-code или $-команда / G-code or $ command"));

  auto* portRow = new QHBoxLayout;
  portRow->addWidget(new QLabel(QStringLiteral("Порт / Port"), this));
  portRow->addWidget(portBox_, 1);
  portRow->addWidget(refreshButton);
  portRow->addWidget(new QLabel(QStringLiteral("Скорость / Baud"), this));
  portRow->addWidget(baudBox_);
  portRow->addWidget(connectButton_);
  auto* stateRow = new QHBoxLayout;
  for (QLabel* text : {versionLabel_, stateLabel_, positionLabel_}) stateRow->addWidget(text, 1);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(lastRunButton);
  fileButtons->addWidget(chooseButton);
  auto* jobButtons = new QGridLayout;
  jobButtons->addWidget(checkButton_, 0, 0);
  jobButtons->addWidget(startButton_, 0, 1);
  jobButtons->addWidget(pauseButton_, 0, 2);
  jobButtons->addWidget(stopButton_, 0, 3);
  jobButtons->addWidget(holdButton_, 1, 0, 1, 2);
  jobButtons->addWidget(unlockButton_, 1, 2);
  jobButtons->addWidget(homeButton_, 1, 3);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progressBar_, 1);
  progressRow->addWidget(new QLabel(QStringLiteral("Подача / Feed"), this));
  progressRow->addWidget(feedOverrideBox_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(portRow);
  layout->addLayout(stateRow);
  layout->addWidget(problemLabel_);
  layout->addWidget(filesList_);
  layout->addWidget(estimateLabel_);
  layout->addLayout(fileButtons);
  layout->addLayout(jobButtons);
  layout->addLayout(progressRow);
  layout->addWidget(progressLabel_);
  layout->addWidget(errorsList_);
  layout->addWidget(console_, 2);
  layout->addWidget(commandField_);
  resize(640, 640);

  connect(refreshButton, &QPushButton::clicked, this, [this] { refreshPorts(); });
  connect(connectButton_, &QPushButton::clicked, this, [this] { toggleConnection(); });
  connect(lastRunButton, &QPushButton::clicked, this, [this] { takeLastRunFiles(); });
  connect(chooseButton, &QPushButton::clicked, this, [this] { chooseFiles(); });
  connect(checkButton_, &QPushButton::clicked, this,
          [this] { startJob(sender::GrblSender::Mode::Check); });
  connect(startButton_, &QPushButton::clicked, this,
          [this] { startJob(sender::GrblSender::Mode::Plot); });
  // The flag records what was asked for, not what the machine has done: the button changes to
  // Resume at once, while the pen may still be drawing up to its next lift. The sender tells of
  // the real stop through paused().
  connect(pauseButton_, &QPushButton::clicked, this, [this] {
    if (paused_) {
      paused_ = false;
      sender_.resume();
    } else {
      paused_ = true;
      sender_.pause();
    }
    updateControls();
  });
  // The flag is read before it is flipped, so it chooses the call by the state up to this click.
  connect(holdButton_, &QPushButton::clicked, this, [this] {
    held_ ? sender_.releaseHold() : sender_.hold();
    held_ = !held_;
    updateControls();
  });
  connect(stopButton_, &QPushButton::clicked, this, [this] { sender_.stop(); });
  connect(unlockButton_, &QPushButton::clicked, this, [this] { sender_.unlock(); });
  connect(homeButton_, &QPushButton::clicked, this, [this] { sender_.home(); });
  // This fires for changes made in code as well as by the user, and startJob relies on that to
  // send its reset to 100.
  connect(feedOverrideBox_, &QSpinBox::valueChanged, this,
          [this](int percent) { sender_.setFeedOverride(percent); });
  connect(commandField_, &QLineEdit::returnPressed, this, [this] { sendTypedCommand(); });
  connect(&port_, &QSerialPort::readyRead, this, [this] { readPort(); });
  connect(&port_, &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { portFailed(error); });

  refreshPorts();
  // Comes before updateControls, which looks at the number of listed files to decide on Check and
  // Start.
  takeLastRunFiles();
  updateControls();
}

// The port's signals are cut before it closes, so that closing cannot call a handler of a dialog
// being destroyed. Once it is closed, writeToController drops whatever the sender still tries to
// write.
PlotterDialog::~PlotterDialog() {
  // The port closes with the window; the engine must not write to it then.
  disconnect(&port_, nullptr, this, nullptr);
  port_.close();
}

// Clearing an editable box also wipes its text, so the name is saved first and put back even if
// that port is no longer listed. On the first call there is no text, and the first port found
// stays selected.
void PlotterDialog::refreshPorts() {
  const QString typed = portBox_->currentText();
  portBox_->clear();
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    portBox_->addItem(info.systemLocation());
  }
  if (!typed.isEmpty()) portBox_->setCurrentText(typed);
}

void PlotterDialog::toggleConnection() {
  if (port_.isOpen()) {
    // Closing the port would cut a job off halfway, so the job has to be stopped first.
    if (sender_.jobRunning()) return;
    disconnectPort();
    return;
  }
  connectPort(portBox_->currentText());
}

// Opens the named port at the chosen speed and tells the sender. An open port is not yet a
// connection: the job controls stay off until the sender reports that it is connected, and
// controllerStarted or controllerMissing tells how the wait ended.
void PlotterDialog::connectPort(const QString& name) {
  showProblem({});
  // The name may come from a caller instead of the box, so the box is made to show it.
  portBox_->setCurrentText(name);
  port_.setPortName(name);
  port_.setBaudRate(baudBox_->currentText().toInt());
  if (!port_.open(QIODevice::ReadWrite)) {
    QString why = port_.errorString();
    // A refusal for lack of rights gets its own text with the remedy, since the system's message
    // would not name the group.
    if (port_.error() == QSerialPort::PermissionError) {
      why = QStringLiteral(
                "Нет доступа к порту %1. Добавьте себя в группу dialout: sudo usermod -aG dialout "
                "$USER, затем войдите снова.\nNo permission for the port %1. Serial ports belong "
                "to the group dialout: run  sudo usermod -aG dialout $USER  and log in again.")
                .arg(name);
    }
    showProblem(why);
    updateControls();
    return;
  }
  port_.setDataTerminalReady(true);  // most boards restart on it and greet
  sender_.portOpened();
  stateLabel_->setText(QStringLiteral("Ждём контроллер… / Waiting for the controller…"));
  updateControls();
}

void PlotterDialog::disconnectPort() {
  // The port is closed before the sender hears of it, so bytes the sender writes in answer are
  // dropped by writeToController.
  port_.close();
  sender_.portClosed();
  versionLabel_->clear();
  stateLabel_->clear();
  positionLabel_->clear();
  updateControls();
}

// Takes whatever has arrived, which may end in the middle of a line; putting lines together is
// left to the sender. The view points into a local array and holds for this call alone.
void PlotterDialog::readPort() {
  const QByteArray bytes = port_.readAll();
  sender_.receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void PlotterDialog::portFailed(QSerialPort::SerialPortError error) {
  // A failed open is signalled here too, but connectPort shows that one itself. The check for an
  // open port also keeps a repeated error from closing it twice.
  if (error != QSerialPort::ResourceError || !port_.isOpen()) return;
  // The cable was pulled or the board lost power.
  disconnectPort();
  // Shown after the disconnection, so that this text stands last whatever the sender reported
  // while closing.
  showProblem(QStringLiteral("Порт пропал / The port went away"));
  refreshPorts();
}

void PlotterDialog::takeLastRunFiles() {
  // The list stands for the files of the running job, so it is left as it is until the job ends.
  if (sender_.jobRunning()) return;
  filesList_->clear();
  for (const auto& path : sources_.lastRunFiles()) {
    filesList_->addItem(QString::fromStdString(path.string()));
  }
  showEstimate();
}

void PlotterDialog::chooseFiles() {
  if (sender_.jobRunning()) return;
  const QStringList chosen = QFileDialog::getOpenFileNames(
      this, QStringLiteral("G-код / G-code"), QString::fromStdString(sources_.gcodeFolder.string()),
      QStringLiteral("G-code (*.nc *.gcode *.ngc *.tap);;* (*)"));
  // A cancelled choice gives an empty list, and the files listed before are kept.
  if (chosen.isEmpty()) return;
  filesList_->clear();
  filesList_->addItems(chosen);
  showEstimate();
}

// It is all or nothing: the first file that cannot be read or prepared ends the reading, with its
// reason shown, so a job never starts with part of the list. An empty list gives an empty vector,
// not a failure.
std::optional<std::vector<sender::Program>> PlotterDialog::readPrograms() {
  const sender::PenCodeTexts penCodes = sources_.penCodes();
  std::vector<sender::Program> programs;
  for (int row = 0; row < filesList_->count(); ++row) {
    const QString path = filesList_->item(row)->text();
    // Binary mode passes the line ends on as they are in the file.
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // A file that did not open has failed already, so one test after reading covers the opening as
    // well.
    if (!file) {
      showProblem(QStringLiteral("Не читается / Cannot read: ") + path);
      return std::nullopt;
    }
    std::string error;
    // The program carries the bare file name, without its folder, which is what the estimate
    // shows.
    auto program = sender::prepareProgram(QFileInfo(path).fileName().toStdString(), bytes.str(),
                                          penCodes, {}, error);
    if (!program) {
      showProblem(fromStd(error));
      return std::nullopt;
    }
    programs.push_back(std::move(*program));
  }
  return programs;
}

// The plotting time of each file and of all, before they are sent.
void PlotterDialog::showEstimate() {
  estimateLabel_->clear();
  showProblem({});
  if (filesList_->count() == 0) return;
  const auto programs = readPrograms();
  // readPrograms has already shown the reason, so the estimate is just left empty.
  if (!programs) return;
  QStringList lines;
  sender::PlotTime all;
  for (const auto& program : *programs) {
    const sender::PlotTime time = sender::estimatePlotTime(program);
    all += time;
    lines << fromStd(program.name + ": " + sender::plotTimeText(time));
  }
  // With one file the total would repeat the line above it.
  if (programs->size() > 1)
    lines << QStringLiteral("Всего / In all: ") + fromStd(plotTimeText(all));
  estimateLabel_->setText(QStringLiteral("Оценка времени / Estimated plotting time\n") +
                          lines.join(QLatin1Char('\n')));
}

void PlotterDialog::startJob(sender::GrblSender::Mode mode) {
  errorsList_->clear();
  showProblem({});
  // The files are read again here, so the job sends what is on the disk now and not what the
  // estimate was made from.
  auto programs = readPrograms();
  if (!programs) return;
  // Set before the start, so that a stop at any point of the job lifts the pen with the code now
  // in force.
  sender_.setPenUpCode(sources_.penCodes().penUp);
  std::string why;
  if (!sender_.start(std::move(*programs), mode, true, why)) {
    showProblem(fromStd(why));
    return;
  }
  // Reached only when the sender took the job; after a refusal the flags and the feed stay as they
  // were.
  paused_ = held_ = false;
  // Moving the box, say from 150 to 100, sends the override through its signal. If it already
  // stands at 100 there is no signal and nothing is sent.
  feedOverrideBox_->setValue(100);
  updateControls();
}

// With no job, done runs at once, inside this call; otherwise jobEnded passes it on later. One
// callback is held, so a second call before the job ends replaces the first.
void PlotterDialog::stopThen(std::function<void()> done) {
  if (!sender_.jobRunning()) {
    done();
    return;
  }
  // Stored before the stop, in case the job ends within that call.
  afterJob_ = std::move(done);
  sender_.stop();
}

void PlotterDialog::sendTypedCommand() {
  std::string why;
  // The field is cleared once the sender accepts the command; a refused one stays there to be
  // corrected.
  if (sender_.sendCommand(commandField_->text().toStdString(), why)) {
    commandField_->clear();
  } else {
    showProblem(fromStd(why));
  }
}

// Works every button state out afresh from the port, the sender, the file list and the two flags.
// It has to be called after a change to any of them, and calling it too often does no harm.
void PlotterDialog::updateControls() {
  const bool open = port_.isOpen();
  const bool ready = open && sender_.connected();
  const bool running = sender_.jobRunning();
  // In an alarm Check and Start are off, and Unlock and Home appear as the ways out of it.
  const bool alarm = ready && sender_.inAlarm();
  connectButton_->setText(open ? QStringLiteral("Отключить / Disconnect")
                               : QStringLiteral("Подключить / Connect"));
  connectButton_->setEnabled(!running);
  portBox_->setEnabled(!open);
  baudBox_->setEnabled(!open);
  checkButton_->setEnabled(ready && !running && !alarm && filesList_->count() > 0);
  startButton_->setEnabled(ready && !running && !alarm && filesList_->count() > 0);
  // Pause and Stop need a running job, while Hold needs just a connected controller, so it also
  // works outside a job.
  pauseButton_->setEnabled(running);
  pauseButton_->setText(paused_ ? QStringLiteral("Продолжить / Resume")
                                : QStringLiteral("Пауза / Pause"));
  holdButton_->setEnabled(ready);
  holdButton_->setText(held_ ? QStringLiteral("Продолжить / Resume (перо внизу, pen is down)")
                             : QStringLiteral("Задержка / Hold (перо внизу, pen stays down)"));
  stopButton_->setEnabled(running);
  unlockButton_->setVisible(alarm);
  homeButton_->setVisible(alarm);
  commandField_->setEnabled(ready && !running);
  feedOverrideBox_->setEnabled(ready);
}

// The window has one problem line: each text replaces the last, and an empty one clears it.
void PlotterDialog::showProblem(const QString& text) { problemLabel_->setText(text); }

void PlotterDialog::appendConsole(const QString& line) { console_->appendPlainText(line); }

// The sender may write at a moment when the port is already closed; those bytes are dropped. The
// port buffers what it is given, so the view need not outlive the call.
void PlotterDialog::writeToController(std::string_view bytes) {
  if (port_.isOpen()) port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Called by the sender for a finished job and for a broken one. Both flags are reset here, so that
// the next job does not begin with buttons reading Resume.
void PlotterDialog::jobEnded(sender::JobOutcome outcome, const std::string& why) {
  paused_ = held_ = false;
  const QString text = outcome == sender::JobOutcome::Done
                           ? QStringLiteral("Готово / Done")
                           : QStringLiteral("Задание прервано / The job ended: ") + fromStd(why);
  // The outcome is added to the last progress text, which keeps the final count in view.
  progressLabel_->setText(progressLabel_->text() + QStringLiteral(" — ") + text);
  if (outcome != sender::JobOutcome::Done) showProblem(text);
  updateControls();
  // The callback is moved out and the member emptied as the timer is set, so it runs once. The
  // timer is tied to this dialog and does not fire if the dialog is gone by then.
  if (afterJob_) {
    // Outside the engine's call: the window it closes owns this dialog.
    QTimer::singleShot(0, this, std::exchange(afterJob_, {}));
  }
}

void PlotterDialog::controllerStarted(const std::string& version) {
  versionLabel_->setText(fromStd(version));
  updateControls();
}

void PlotterDialog::controllerMissing() {
  showProblem(QStringLiteral(
      "На порту нет контроллера / No controller answers on the port (a Grbl board greets "
      "after a reset; check the port and the speed)"));
}

void PlotterDialog::statusChanged(const sender::MachineStatus& status) {
  QString state = fromStd(status.state);
  // A negative sub-state means there is none. State "Hold" with sub-state 0 reads "Hold:0".
  if (status.subState >= 0) state += QLatin1Char(':') + QString::number(status.subState);
  stateLabel_->setText(state);
  // The work position is preferred, being the one the G-code is written in; a report without it
  // falls back to the machine position.
  const auto& position = status.workPosition.empty() ? status.machinePosition : status.workPosition;
  QStringList axes;
  const char* names = "XYZABC";
  // The second limit keeps the index within the six axis letters when a report carries more
  // numbers. A first value of 12.5 reads "X 12.500".
  for (std::size_t axis = 0; axis < position.size() && axis < 6; ++axis) {
    axes << QStringLiteral("%1 %2").arg(QLatin1Char(names[axis])).arg(position[axis], 0, 'f', 3);
  }
  positionLabel_->setText(axes.join(QStringLiteral("  ")));
  // A status may bring an alarm or end one, which changes the buttons.
  updateControls();
}

// In the console "> " marks a line sent and "< " a line received.
void PlotterDialog::consoleLine(sender::Direction direction, const std::string& line) {
  appendConsole(
      (direction == sender::Direction::Sent ? QStringLiteral("> ") : QStringLiteral("< ")) +
      fromStd(line));
}

void PlotterDialog::progressChanged(const sender::JobProgress& progress) {
  // The maximum goes first because the bar ignores a value beyond its range: after a job of 100
  // lines, a value of 150 out of 400 would be lost. The bar counts lines answered, not lines sent.
  progressBar_->setMaximum(static_cast<int>(progress.total));
  progressBar_->setValue(static_cast<int>(progress.answered));
  progressLabel_->setText(fromStd(sender::progressText(progress)));
}

// Failures add up, one row each, in the form file:line: error:code text: source line. The list is
// emptied when startJob is called again.
void PlotterDialog::lineFailed(const sender::LineFailure& failure) {
  errorsList_->addItem(QStringLiteral("%1:%2: error:%3 %4: %5")
                           .arg(fromStd(failure.file))
                           .arg(failure.lineNumber)
                           .arg(failure.code)
                           .arg(fromStd(failure.text), fromStd(failure.line)));
}

void PlotterDialog::alarmRaised(int code, const std::string& text) {
  showProblem(QStringLiteral("ALARM:%1 %2").arg(code).arg(fromStd(text)));
  updateControls();
}

void PlotterDialog::nextSheetNeeded(std::size_t /*nextFile*/) {
  // Asked outside the engine's call, which must not be entered again from the question's loop.
  QTimer::singleShot(0, this, [this] {
    // The job may have ended between the sender's call and this timer, and then there is no sheet
    // to ask for.
    if (!sender_.jobRunning()) return;
    // OK lets the next file go; Cancel stops the whole job, not just the one file.
    if (ask(QStringLiteral("Вложите следующий лист\r\nPut in the next sheet"))) {
      sender_.continueWithNextFile();
    } else {
      sender_.stop();
    }
  });
}

// The sender's word that the pen is up and the job stands still. paused_ is not touched, since the
// button set it when the pause was asked for.
void PlotterDialog::paused() {
  stateLabel_->setText(stateLabel_->text() +
                       QStringLiteral(" — пауза, перо поднято / paused, pen up"));
}

// Both ways write the problem line: silence puts the message there, and the first answer after it
// clears the line.
void PlotterDialog::answeringChanged(bool answering) {
  showProblem(answering
                  ? QString()
                  : QStringLiteral("Контроллер не отвечает / The controller is not answering"));
}

}  // namespace writer
