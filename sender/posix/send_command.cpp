/*
 * Carries out the command line's send: parses the arguments, prepares the files, opens the port
 * and drives the sender until the job ends. runSend() owns the event loop: it hands arriving
 * bytes, interrupts and the user's Enter to GrblSender, which answers through Terminal. Terminal
 * prints the events and keeps three flags (outcome, lost, waitingForSheet) that runSend() looks at
 * on each turn. Everything runs in one thread, so the callbacks come from within calls that
 * runSend() makes to the sender or the loop.
 */
#include "sender/posix/send_command.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "sender/engine/grbl_sender.h"
#include "sender/engine/plot_time.h"
#include "sender/engine/progress_text.h"
#include "sender/posix/poll_loop.h"
#include "sender/posix/serial_port.h"

namespace sender {

namespace {

// The last three outcomes leave the switch by break and share one status. With no default label, a
// compiler can warn when an outcome is added but not handled.
int statusOf(JobOutcome outcome) {
  switch (outcome) {
    case JobOutcome::Done:
      return kSendDone;
    case JobOutcome::Failed:
      return kSendRefusedLine;
    case JobOutcome::Alarm:
      return kSendAlarm;
    case JobOutcome::Stopped:
      return kSendInterrupted;
    case JobOutcome::Reset:
    case JobOutcome::ConnectionLost:
    case JobOutcome::NoController:
      break;
  }
  return kSendNoController;
}

// The sender's events as a command-line program shows them.
class Terminal : public SenderListener {
 public:
  Terminal(SerialPort& port, SendStreams streams) : port_(port), streams_(streams) {}

  void writeToController(std::string_view bytes) override {
    // The loss is only noted here, because this runs inside a call of the sender; runSend() passes
    // it on with portClosed() once that call has returned.
    if (!port_.write(bytes)) lost = true;
  }
  void jobEnded(JobOutcome ended, const std::string& why) override {
    clearProgress();
    // Setting this ends the loop in runSend().
    outcome = ended;
    // A refused line is named already; a check's summary and any other end are told here.
    const bool namedAlready =
        ended == JobOutcome::Done ||
        (ended == JobOutcome::Failed && why.find(": error:") != std::string::npos);
    if (!namedAlready) streams_.err << "penscribe: " << why << "\n";
  }
  void controllerStarted(const std::string& version) override {
    if (streams_.errIsTerminal) streams_.err << "penscribe: " << version << " on the port\n";
  }
  void lineFailed(const LineFailure& failure) override {
    clearProgress();
    streams_.err << failure.file << ":" << failure.lineNumber << ": error:" << failure.code << " "
                 << failure.text << ": " << failure.line << "\n";
  }
  void alarmRaised(int code, const std::string& text) override {
    clearProgress();
    streams_.err << "penscribe: ALARM:" << code << " " << text << "\n";
  }
  void answeringChanged(bool answering) override {
    clearProgress();
    streams_.err << (answering ? "penscribe: the controller answers again\n"
                               : "penscribe: the controller is not answering\n");
  }
  void nextSheetNeeded(std::size_t nextFile) override {
    clearProgress();
    streams_.err << "Вложите следующий лист / Put in the next sheet (file " << nextFile + 1
                 << "), then press Enter\n";
    waitingForSheet = true;
  }
  // Only stored: the line is redrawn when the next machine status comes, so the state and the
  // progress appear together.
  void progressChanged(const JobProgress& progress) override { progress_ = progress; }
  void statusChanged(const MachineStatus& status) override {
    // Nothing is drawn into a redirected stream, while the total is still 0, or after the job has
    // ended, when it would overwrite the closing message.
    if (!streams_.errIsTerminal || progress_.total == 0 || outcome) return;
    // The carriage return and the escape sequence clear the terminal's current line, so each
    // status replaces the one before. Messages that take a line of their own call clearProgress()
    // first.
    streams_.err << "\r\033[K" << status.state << ": " << progressText(progress_) << std::flush;
    progressShown_ = true;
  }

  std::optional<JobOutcome> outcome;
  bool lost = false;
  bool waitingForSheet = false;

 private:
  void clearProgress() {
    if (progressShown_) streams_.err << "\r\033[K";
    progressShown_ = false;
  }

  SerialPort& port_;
  SendStreams streams_;
  JobProgress progress_;
  bool progressShown_ = false;
};

std::optional<std::string> readWhole(const std::string& path) {
  // Binary mode keeps the bytes as they are; prepareProgram() deals with the line ends.
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // The file's own state is tested, not that of bytes: copying an empty file sets the fail bit on
  // bytes, yet it is no read error and gives an empty string.
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace

std::string sendUsage() {
  return "       penscribe --send PORT [--baud N] [--check] FILE.nc ...\n"
         "\n"
         "Sends G-code files in order to a Grbl, grblHAL or FluidNC controller on the serial\n"
         "PORT (such as /dev/ttyUSB0) at N baud (115200), keeping the controller's buffer full\n"
         "and never overfull. --check runs the files through the controller's check mode ($C):\n"
         "nothing moves, every refused line is named. Ctrl+C stops as the window's Stop does:\n"
         "hold, wait, reset, pen up. Exit status: 0 done, 1 a refused line (FILE:LINE: error:N\n"
         "text: the line), 2 an alarm, 3 no controller or the connection lost, 130 interrupted.\n";
}

std::optional<SendRequest> parseSendRequest(const std::vector<std::string>& args,
                                            std::string& error) {
  SendRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& argument = args[i];
    const bool hasValue = i + 1 < args.size();
    if (argument == "--send" || argument == "--baud") {
      if (!hasValue) {
        error = argument + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (argument == "--send") {
        request.port = value;
        continue;
      }
      // from_chars() leaves baud at its default of 115200 when the value is no number, so
      // supportsBaud() alone would accept "abc". The test of end refuses "9600x", of which 9600
      // would be read.
      const auto [end, fault] =
          std::from_chars(value.data(), value.data() + value.size(), request.baud);
      if (fault != std::errc() || end != value.data() + value.size() ||
          !SerialPort::supportsBaud(request.baud)) {
        error = "--baud: a serial port does not take " + value;
        return std::nullopt;
      }
    } else if (argument == "--check") {
      request.check = true;
    } else if (argument == "--home") {
      // Steps over the directory. If --home is the last argument, i passes the size and the loop
      // ends.
      ++i;
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option " + argument;
      return std::nullopt;
    } else {
      request.files.push_back(argument);
    }
  }
  if (request.files.empty()) {
    error = "--send needs at least one G-code file";
    return std::nullopt;
  }
  return request;
}

int runSend(const SendRequest& request, const PenCodeTexts& penCodes, SendStreams streams,
            const volatile std::sig_atomic_t& interrupted) {
  // All files are read and checked before the port is opened, so a line refused in the last file
  // stops the job before anything of the first is sent.
  std::vector<Program> programs;
  for (const auto& path : request.files) {
    const auto bytes = readWhole(path);
    if (!bytes) {
      streams.err << "penscribe: cannot read " << path << "\n";
      return kSendRefusedLine;
    }
    std::string error;
    auto program = prepareProgram(path, *bytes, penCodes, {}, error);
    if (!program) {
      streams.err << error << "\n";
      return kSendRefusedLine;
    }
    programs.push_back(std::move(*program));
  }
  // A check moves nothing, so an estimate of the plot time is given only for a real run.
  if (!request.check) {
    PlotTime all;
    for (const auto& program : programs) {
      const PlotTime time = estimatePlotTime(program);
      all += time;
      streams.err << "penscribe: " << program.name << ": estimated " << plotTimeText(time) << "\n";
    }
    if (programs.size() > 1) streams.err << "penscribe: in all " << plotTimeText(all) << "\n";
  }
  std::string error;
  auto port = SerialPort::open(request.port, request.baud, error);
  if (!port) {
    streams.err << "penscribe: " << error << "\n";
    return kSendNoController;
  }
  // The sender refers to the loop and the terminal, and the terminal to the port. Declared in this
  // order, they are destroyed in reverse, each before what it refers to.
  PollLoop loop;
  Terminal terminal(*port, streams);
  GrblSender grbl(loop, terminal);
  grbl.setPenUpCode(penCodes.penUp);
  grbl.portOpened();
  const auto mode = request.check ? GrblSender::Mode::Check : GrblSender::Mode::Plot;
  // The third argument tells whether there is an input on which the user can confirm the next
  // sheet.
  if (!grbl.start(std::move(programs), mode, streams.input >= 0, error)) {
    streams.err << "penscribe: " << error << "\n";
    return kSendRefusedLine;
  }
  int interruptsSeen = 0;
  while (!terminal.outcome) {
    // Interrupts are taken one per turn. If interrupted is already 2 at the first look, this turn
    // stops the job and the next, unless the job has ended, leaves.
    if (interrupted != interruptsSeen) {
      if (++interruptsSeen > 1) return kSendInterrupted;
      streams.err << "\npenscribe: stopping (Ctrl+C again to leave at once)\n";
      grbl.stop();
      // Back to the loop's condition, so that an outcome reported during stop() is seen before
      // waiting again.
      continue;
    }
    std::vector<int> watched{port->descriptor()};
    // The port is always entry 0 and the input, when watched, entry 1; the tests of ready below
    // rely on this order.
    if (terminal.waitingForSheet) watched.push_back(streams.input);
    // A signal that comes just before poll() begins does not wake it, so the limit of 100 ms
    // bounds how long an interrupt goes unnoticed.
    const auto ready = loop.waitOnce(watched, std::chrono::milliseconds(100));
    if (ready[0]) {
      const auto bytes = port->readAvailable();
      if (bytes) {
        grbl.receive(*bytes);
      } else {
        terminal.lost = true;
      }
    }
    // Covers a failed write as well as a failed read. A job that has ended already keeps its
    // outcome.
    if (terminal.lost && !terminal.outcome) grbl.portClosed();
    if (ready.size() > 1 && ready[1]) {
      char answer[256];
      // What was typed does not matter, and the end of the input counts as an answer too. After a
      // failed read the flag stays set, and the input is watched again.
      if (::read(streams.input, answer, sizeof answer) >= 0) {
        // Cleared before the call, so that a request for another sheet made during it is not lost.
        terminal.waitingForSheet = false;
        grbl.continueWithNextFile();
      }
    }
  }
  // The loop ends only once outcome is set, so there is a value to read.
  return statusOf(*terminal.outcome);
}

}  // namespace sender
