#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scheduler.h"
#include "sender/engine/controller_answer.h"
#include "sender/engine/program_lines.h"

namespace sender {

// How a job ended.
enum class JobOutcome {
  Done,            // every line answered and the machine idle (a check: every line answered)
  Failed,          // the controller refused a line with "error:N"
  Alarm,           // the controller raised an alarm
  Reset,           // the controller restarted in the middle of the job
  ConnectionLost,  // the port went away
  NoController,    // no controller answered on the port
  Stopped,         // the user stopped it
};

struct LineFailure {
  std::string file;
  std::size_t lineNumber = 0;
  std::string line;
  int code = 0;
  std::string text;  // what the code means
};

struct JobProgress {
  std::size_t answered = 0;  // lines of the job the controller has answered
  std::size_t total = 0;
  std::size_t file = 0;  // the file being plotted, from 0
  std::size_t files = 0;
  std::chrono::milliseconds elapsed{0};
  // The estimated plotting time of the lines not answered yet (the controller runs a few lines
  // behind its answers); at the pace so far when the lines have no estimate.
  std::optional<std::chrono::milliseconds> left;
};

enum class Direction { Sent, Received };

// What the sender tells its owner. Every call comes from inside a call to the sender or from one
// of its timers.
class SenderListener {
 public:
  virtual ~SenderListener() = default;
  // Bytes for the controller, to be written to the port as they are.
  virtual void writeToController(std::string_view bytes) = 0;
  virtual void jobEnded(JobOutcome outcome, const std::string& why) = 0;
  // The controller greeted after a (re)start; version as "Grbl 1.1h".
  virtual void controllerStarted(const std::string& /*version*/) {}
  // No controller greeted on the port, also after a reset was sent.
  virtual void controllerMissing() {}
  virtual void statusChanged(const MachineStatus& /*status*/) {}
  // The lines sent and received, status reports left out.
  virtual void consoleLine(Direction /*direction*/, const std::string& /*line*/) {}
  virtual void progressChanged(const JobProgress& /*progress*/) {}
  // A line of the job was refused; in a check the job goes on.
  virtual void lineFailed(const LineFailure& /*failure*/) {}
  virtual void alarmRaised(int /*code*/, const std::string& /*text*/) {}
  // A file is done, the pen is up and the machine idle: continueWithNextFile() goes on.
  virtual void nextSheetNeeded(std::size_t /*nextFile*/) {}
  // A pause has taken effect: the pen is up and the machine idle.
  virtual void paused() {}
  // Neither an answer nor a status report came for a while (answering: false), or bytes come
  // again after such a warning (true).
  virtual void answeringChanged(bool /*answering*/) {}
};

// Streams programs to a Grbl-family controller over a byte link. It keeps at most the
// controller's receive buffer in flight (each line is counted until its "ok" or "error:N"),
// sends settings commands alone, polls the status five times a second, and sends nothing before
// the controller's greeting. It does no I/O itself: the owner hands it the bytes that arrive and
// writes the bytes it gives out; time comes from the scheduler.
class GrblSender {
 public:
  enum class Mode {
    Plot,   // the machine moves
    Check,  // the controller checks every line in its check mode ("$C") without moving
  };

  static constexpr std::chrono::milliseconds kPollInterval{200};
  static constexpr std::chrono::milliseconds kGreetingWait{3000};
  static constexpr std::chrono::milliseconds kSilenceWarning{10000};

  GrblSender(core::Scheduler& scheduler, SenderListener& listener, LineLimits limits = {});
  ~GrblSender();
  GrblSender(const GrblSender&) = delete;
  GrblSender& operator=(const GrblSender&) = delete;

  // The port is open: wait for the greeting (an opened port usually restarts the board); after
  // kGreetingWait without one, send a reset and wait once more.
  void portOpened();
  // The port is gone: a job ends with ConnectionLost.
  void portClosed();
  // Bytes from the controller.
  void receive(std::string_view bytes);

  // The code that lifts the pen, sent after a stop and after a refused line.
  void setPenUpCode(std::string code) { penUpCode_ = std::move(code); }

  // Starts a job of the programs in order. Refused (false, reason in why) while a job runs,
  // while the controller is in alarm, or without any line. A job started before the greeting
  // waits for it. askBetweenFiles: wait for continueWithNextFile() after each file but the last.
  bool start(std::vector<Program> programs, Mode mode, bool askBetweenFiles, std::string& why);
  void continueWithNextFile();
  // Stops feeding after the next line that lifts the pen, or at once when the pen is up, and
  // waits until the machine is idle; resume() goes on.
  void pause();
  void resume();
  // Feed hold and cycle start: the machine stops where it is, the pen staying down.
  void hold();
  void releaseHold();
  // Stops feeding, holds, waits until the hold is complete, resets (so the controller raises no
  // alarm) and then lifts the pen; the job ends with Stopped.
  void stop();
  void unlock();
  void home();
  // A line typed by the user; refused while a job runs, and G-code in an alarm.
  bool sendCommand(std::string line, std::string& why);
  // The feed override in percent, 10 to 200.
  void setFeedOverride(int percent);

  bool connected() const { return link_ == Link::Ready; }
  bool jobRunning() const { return job_.has_value(); }
  bool inAlarm() const { return alarmed_; }
  const std::string& version() const { return version_; }
  const MachineStatus& status() const { return status_; }
  std::size_t bytesInFlight() const { return bytesInFlight_; }

 private:
  enum class Link { Closed, AwaitingGreeting, AwaitingGreetingAfterReset, Ready };
  enum class Phase {
    Feeding,
    PausingAtPenUp,  // feeding until a line lifts the pen
    Draining,        // waiting for every answer and, when plotting, for Idle; then afterDrain_
    AwaitingSheet,
    Paused,
    EnteringCheck,
    LeavingCheck,  // the controller restarts when it leaves its check mode
    Holding,       // stopping: waiting for the hold to complete
    Resetting,     // stopping: waiting for the greeting after the reset
    LiftingPen,    // the pen-up code sent; waiting for its answer and Idle
  };
  enum class AfterDrain { NextFile, Pause, Finish, LiftAndEnd };

  struct SentLine {
    std::size_t bytes = 0;
    std::optional<std::size_t> file;  // a line of the job: its file and index
    std::size_t index = 0;
    bool system = false;
  };

  struct Job {
    std::vector<Program> programs;
    Mode mode = Mode::Plot;
    bool askBetweenFiles = false;
    std::size_t file = 0;      // the file being fed
    std::size_t next = 0;      // its next line to send
    std::size_t answered = 0;  // all files
    std::size_t total = 0;
    std::size_t answeredFile = 0;
    std::size_t refused = 0;
    std::chrono::milliseconds elapsed{0};
    // The estimated time of each line (by file), and of the lines not answered yet.
    std::vector<std::vector<std::chrono::milliseconds>> lineTimes;
    std::chrono::milliseconds estimateLeft{0};
    JobOutcome endWith = JobOutcome::Done;
    std::string endWhy;
  };

  void onPoll();
  void onGreetingTimeout();
  void handleLine(const std::string& line);
  void handleGreeting(const Answer& answer);
  void handleAnswer(const Answer& answer);
  void handleStatus(const std::string& line);
  void handleAlarm(const Answer& answer);

  void send(const std::string& line, std::optional<std::size_t> file, std::size_t index);
  void writeRealTime(char byte);
  void pump();
  bool feedJob();
  void checkDrained();
  void drainComplete();
  void liftPenOrEnd(JobOutcome outcome, std::string why);
  void resetToStop();
  void resetController();
  void endJob(JobOutcome outcome, std::string why);
  void reportProgress();
  void forgetInFlight();

  // Constant after construction.
  SenderListener& listener_;
  const LineLimits limits_;
  std::unique_ptr<core::Timer> pollTimer_;
  std::unique_ptr<core::Timer> greetingTimer_;

  // State.
  Link link_ = Link::Closed;
  AnswerReader reader_;
  std::string version_;
  std::string penUpCode_;
  MachineStatus status_;
  std::vector<double> workOffset_;
  bool alarmed_ = false;
  bool greetedSinceAlarm_ = true;
  std::deque<SentLine> inFlight_;
  std::size_t bytesInFlight_ = 0;
  std::deque<std::string> commands_;  // the user's lines, each sent alone
  std::optional<Job> job_;
  Phase phase_ = Phase::Feeding;
  AfterDrain afterDrain_ = AfterDrain::Finish;
  bool penUp_ = true;         // as the lines sent leave it
  bool statusKnown_ = false;  // a report came since the greeting
  bool drained_ = false;      // every line answered; waiting for the machine to be idle
  int idleReports_ = 0;
  int silentPolls_ = 0;
  bool answering_ = true;
  int waitingPolls_ = 0;  // polls spent waiting for a hold to complete
};

}  // namespace sender
