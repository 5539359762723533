// The sender and its serial port against the fake controller through a real pseudo-terminal, on
// virtual time: every failure a plotter owner meets, one row each.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <functional>

#include "core/virtual_clock.h"
#include "sender/engine/grbl_sender.h"
#include "sender/posix/serial_port.h"
#include "sender/testing/fake_grbl.h"
#include "sender/testing/pseudo_terminal.h"
#include "testing/unprivileged_user.h"

namespace sender::testing {
namespace {

using std::chrono::milliseconds;

// The sender, its port, the cable and the board; step() runs them all for one millisecond of
// virtual time, waiting for every byte on its way through the pseudo-terminal first, so that a
// run does not depend on how fast the machine is.
class Rig : public SenderListener {
 public:
  // The port must be open before portOpened(), as the sender may write at once through
  // writeToController(), which drops bytes while port is empty.
  explicit Rig(FakeGrbl::Faults faults = {}, milliseconds blockTime = milliseconds(2))
      : board(blockTime, std::move(faults)) {
    std::string error;
    port = SerialPort::open(pty.portPath(), 115200, error);
    EXPECT_TRUE(port) << error;
    sender.setPenUpCode("Z4");
    sender.portOpened();
  }

  void writeToController(std::string_view bytes) override {
    if (port && port->write(bytes)) toBoard_ += bytes.size();
  }
  void jobEnded(JobOutcome ended, const std::string& reason) override {
    outcome = ended;
    why = reason;
    endedAt = clock.now();
  }
  void lineFailed(const LineFailure& failure) override { failures.push_back(failure); }
  void answeringChanged(bool answering) override {
    if (!answering) silentWarningAt = clock.now();
  }
  void progressChanged(const JobProgress& progress) override {
    if (progress.answered == progress.total) lastAnswerAt = clock.now();
  }

  // One round trip: the sender's bytes to the board, a millisecond of board time, the board's
  // answers to the sender, then the clock. The clock moves last, so callbacks see the time at
  // which the step began. The 2000 ms waits are real time and only bound a hang.
  void step() {
    while (toBoard_ > 0) {
      const std::string bytes = pty.readWaiting(2000);
      ASSERT_FALSE(bytes.empty()) << "bytes lost in the pseudo-terminal";
      toBoard_ -= std::min(toBoard_, bytes.size());
      board.receive(bytes);
    }
    board.advance(milliseconds(1));
    const std::string said = board.takeOutput();
    pty.write(said);
    std::size_t coming = said.size();
    if (board.disconnected() && !unplugged_) {
      pty.unplug();
      unplugged_ = true;
      // The end of file carries no bytes, so one is counted to make the loop below read the port
      // and find it closed.
      coming = 1;  // the end of file
    }
    while (coming > 0 && port) {
      pollfd wait{port->descriptor(), POLLIN, 0};
      ::poll(&wait, 1, 2000);
      const auto got = port->readAvailable();
      if (!got) {
        // Dropped before the sender hears of it, so anything it writes from portClosed() goes
        // nowhere.
        port.reset();
        sender.portClosed();
        break;
      }
      coming -= std::min(coming, got->size());
      sender.receive(*got);
    }
    // 127 is the usable size of the board's ring. Checking on each step shows an overrun when it
    // occurs, not only in the count of dropped bytes at the end.
    ASSERT_LE(sender.bytesInFlight(), 127u);
    clock.advanceBy(milliseconds(1));
  }
  void run(milliseconds duration) {
    // An ASSERT inside step() returns from step() alone, so the loop looks for a fatal failure
    // itself. The duration is virtual time.
    const auto until = clock.now() + duration;
    while (clock.now() < until && !::testing::Test::HasFatalFailure()) step();
  }
  // Returns at once if outcome is still set from an earlier job, so a row that runs a second job
  // resets it first. On reaching the limit it just returns, and the row's check of outcome fails.
  void runUntilEnded(milliseconds limit = milliseconds(60000)) {
    const auto until = clock.now() + limit;
    while (!outcome && clock.now() < until && !::testing::Test::HasFatalFailure()) step();
  }
  void start(const std::string& bytes, GrblSender::Mode mode = GrblSender::Mode::Plot) {
    std::string error;
    auto program = prepareProgram("1.nc", bytes, {"Z4", "Z1"}, {}, error);
    ASSERT_TRUE(program) << error;
    std::string refusal;
    ASSERT_TRUE(sender.start({*program}, mode, false, refusal)) << refusal;
  }

  PseudoTerminal pty;
  FakeGrbl board;
  std::unique_ptr<SerialPort> port;
  core::VirtualClock clock;
  GrblSender sender{clock, *this};
  std::optional<JobOutcome> outcome;
  std::string why;
  milliseconds endedAt{-1};
  milliseconds lastAnswerAt{-1};
  std::optional<milliseconds> silentWarningAt;
  std::vector<LineFailure> failures;

 private:
  std::size_t toBoard_ = 0;
  bool unplugged_ = false;
};

// A program as the writer makes it: a header, strokes of a pen-down line, moves and a pen-up
// line, CR LF line ends; lines such programs have many of.
std::string plotProgram(int strokes) {
  std::string text = "G21 G90 G94 F1000\r\nG0  Z4 \r\n";
  // Each stroke is five lines; for i = 0 they are G0 X10 Y380 Z4, G1 Z1, G1 X10.5 Y390, G1 X10.25
  // Y395.125 and G0 Z4.
  for (int i = 0; i < strokes; ++i) {
    const std::string x = std::to_string(10 + i);
    text.append("G0  X").append(x).append(" Y380 Z4 \r\nG1  Z1 \r\nG1  X").append(x);
    text.append(".5 Y390 \r\nG1  X").append(x).append(".25 Y395.125 \r\nG0  Z4 \r\n");
  }
  return text + "M2\r\n";
}

// Two header lines, five for each stroke and the final M2: 103.
constexpr std::size_t kLinesOf20Strokes = 2 + 20 * 5 + 1;

// The board's faults, set by one assignment: f.errorAtLine = 30.
#define FAULTS(assignments) \
  [](FakeGrbl::Faults& f) { \
    (void)f;                \
    assignments;            \
  }

// faults changes a default BoardFaults, so a row names only what differs; check drives the job and
// holds the row's expectations.
struct Case {
  const char* failure;
  std::function<void(FakeGrbl::Faults&)> faults;
  milliseconds blockTime;
  std::function<void(Rig&)> check;
};

TEST(SenderOnPseudoTerminal, EveryFailureMode) {
  const Case cases[] = {
      {"CR LF input gives one answer per line sent", FAULTS(), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Done);
         EXPECT_EQ(rig.board.takenLines().size(), kLinesOf20Strokes);
         // The file ends its lines with CR LF, and the board would answer the two bytes
         // separately, so an equal count shows that each line went out with one end byte.
         EXPECT_EQ(rig.board.answersSent(), kLinesOf20Strokes);
         EXPECT_EQ(rig.board.starvedMilliseconds(), 0u);  // the planner was kept fed
       }},
      {"never more than the buffer in flight, also after an error and a resume",
       FAULTS(f.errorAtLine = 30), milliseconds(3),
       [](Rig& rig) {
         rig.start(plotProgram(60), GrblSender::Mode::Check);  // a check goes on after errors
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Failed);
         rig.outcome.reset();
         rig.start(plotProgram(60));
         rig.run(milliseconds(100));
         rig.sender.pause();
         rig.run(milliseconds(500));
         rig.sender.resume();
         rig.run(milliseconds(50));
         rig.sender.hold();
         rig.run(milliseconds(300));
         rig.sender.releaseHold();
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Done);
         EXPECT_GT(rig.board.mostBytesBuffered(), 100u);  // lines streamed ahead of the answers
       }},
      {"an error mid-job stops feeding at once and names the line that failed",
       FAULTS(f.errorAtLine = 40; f.errorCode = 33), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Failed);
         ASSERT_EQ(rig.failures.size(), 1u);
         // The 40th line of the file, not the last one sent when the answer came.
         EXPECT_EQ(rig.failures[0].lineNumber, 40u);
         EXPECT_EQ(rig.why.substr(0, 48), "1.nc:40: error:33 the motion target is invalid: ");
         const auto& taken = rig.board.takenLines();
         // 127 bytes at 7 a line make 18 lines, so fewer than 58 of the file's 103 may be taken.
         EXPECT_LT(taken.size(), 40u + 127 / 7);  // at most what was in flight followed it
         EXPECT_TRUE(holdsCode(taken.back(), "Z4")) << taken.back();  // and the pen is up
       }},
      {"an alarm ends the job and nothing is sent until unlock or home",
       FAULTS(f.alarmAtLine = 25; f.alarmCode = 1), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Alarm);
         const auto taken = rig.board.takenLines().size();
         rig.run(milliseconds(1000));
         std::string why;
         EXPECT_FALSE(rig.sender.start({}, GrblSender::Mode::Plot, false, why));
         EXPECT_FALSE(rig.sender.sendCommand("G0 X0", why));
         EXPECT_EQ(rig.board.takenLines().size(), taken);
         // While it awaits a reset the board leaves lines in the ring, so takenLines() alone would
         // miss a line sent now.
         EXPECT_EQ(rig.board.bufferedBytes(), 0u);
         rig.sender.unlock();
         rig.run(milliseconds(500));
         // Idle needs both steps: a reset, without which the board reads no line, and then $X or
         // $H to clear the alarm.
         EXPECT_EQ(rig.board.state(), "Idle");
         EXPECT_FALSE(rig.sender.inAlarm());
       }},
      {"a greeting mid-job (board reset) aborts and reports, with no automatic resume",
       FAULTS(f.restartAtLine = 30), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Reset);
         const auto taken = rig.board.takenLines().size();
         rig.run(milliseconds(1000));
         // The restarted board is unlocked and would take lines, so an unchanged count shows that
         // the sender stays quiet.
         EXPECT_EQ(rig.board.takenLines().size(), taken);
       }},
      {"unplugging ends the job", FAULTS(f.disconnectAfterLine = 30), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::ConnectionLost);
         EXPECT_FALSE(rig.sender.connected());
       }},
      {"no answer and no status for 10 s warns", FAULTS(f.silentAfterLine = 30), milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(20));
         rig.run(milliseconds(12000));
         ASSERT_TRUE(rig.silentWarningAt);
         EXPECT_FALSE(rig.outcome);
         EXPECT_GE(*rig.silentWarningAt, milliseconds(10000));
         // The 400 ms allow for the part of the job that ran before the board fell silent.
         EXPECT_LE(*rig.silentWarningAt, milliseconds(10000 + 400));
       }},
      {"the job is done only when the last line is answered and the machine idle", FAULTS(),
       milliseconds(40),
       [](Rig& rig) {
         rig.start(plotProgram(6));
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Done);
         EXPECT_EQ(rig.board.state(), "Idle");
         EXPECT_EQ(rig.board.plannerBlocks(), 0u);
         // The planner held up to 15 moves of 40 ms when the last answer came.
         EXPECT_GE(rig.endedAt - rig.lastAnswerAt, milliseconds(400));
       }},
      {"nothing is sent before the greeting (or 3 s, then a reset)",
       FAULTS(f.noise = std::string("\xff\x00\x13 boot\r\n", 9); f.greetsOnlyAfterReset = true),
       milliseconds(2),
       [](Rig& rig) {
         rig.start(plotProgram(3));
         // Stops 10 ms short of the 3 s, when the board must not have been reset yet.
         rig.run(milliseconds(2990));
         EXPECT_EQ(rig.board.resets(), 0u);
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Done);
         EXPECT_EQ(rig.board.resets(), 1u);
         EXPECT_EQ(rig.board.takenLines().size(), 2u + 3 * 5 + 1);
       }},
      {"a stop holds, waits, resets and lifts the pen, without ALARM:3", FAULTS(), milliseconds(5),
       [](Rig& rig) {
         rig.start(plotProgram(40));
         rig.run(milliseconds(203));  // a pen-down move is running
         rig.sender.stop();
         rig.runUntilEnded();
         EXPECT_EQ(rig.outcome, JobOutcome::Stopped);
         // The board raises ALARM:3 for a reset while moving() is true, so an empty list shows
         // that the sender waited for the hold to end.
         EXPECT_TRUE(rig.board.alarmsRaised().empty());
         EXPECT_EQ(rig.board.takenLines().back(), "Z4");
         rig.run(milliseconds(100));
         EXPECT_EQ(rig.board.state(), "Idle");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    FakeGrbl::Faults faults;
    c.faults(faults);
    // A new Rig for each row, so no board or sender state carries over. A fatal failure does carry
    // over: run() then takes no steps in later rows, so read the first failing row.
    Rig rig(faults, c.blockTime);
    c.check(rig);
    EXPECT_EQ(rig.board.droppedBytes(), 0u);
  }
}

TEST(SerialPortOpen, SaysHowToGetPermission) {
  PseudoTerminal pty;
  // Leaves the port to its owner, so that opening it as another user fails.
  ASSERT_EQ(::chmod(pty.portPath().c_str(), 0600), 0);
  const testing_support::UnprivilegedUser user;
  const std::string error = user.run([&] {
    std::string reason;
    return SerialPort::open(pty.portPath(), 115200, reason) ? std::string("opened") : reason;
  });
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_NE(error.find("dialout"), std::string::npos) << error;

  std::string reason;
  // /dev/null can be opened but is no terminal, so the refusal has to come from more than a failed
  // open.
  EXPECT_FALSE(SerialPort::open("/dev/null", 115200, reason));
  EXPECT_EQ(reason, "/dev/null is not a serial port");
  // 12345 is not a standard serial speed.
  EXPECT_FALSE(SerialPort::open(pty.portPath(), 12345, reason));
}

}  // namespace
}  // namespace sender::testing
