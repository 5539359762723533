/*
 * Exercises GrblSender against a controller played by the tests themselves. Replies go in through
 * receive(), whatever the sender writes or reports lands in a Recorder, and timers run on a
 * virtual clock that the tests advance, so no port is opened. Tests that need a ready controller
 * call greet() first, because job lines are held back until a greeting and a status report have
 * arrived. When plotting, a drained job is taken as finished only after two idle reports in a row,
 * which is why report("Idle") often appears twice.
 */
#include "sender/engine/grbl_sender.h"

#include <gtest/gtest.h>

#include "core/virtual_clock.h"

namespace sender {
namespace {

using std::chrono::milliseconds;

// Keeps lines and real-time bytes together in written, in the order they were sent, so a test can
// compare an exact sequence such as "!?" followed by a reset. Tests clear written when only later
// output matters.
struct Recorder : SenderListener {
  std::string written;
  std::optional<JobOutcome> outcome;
  std::string why;
  std::vector<LineFailure> failures;
  std::vector<std::size_t> sheets;
  int pauses = 0;
  int missing = 0;
  std::vector<bool> answering;
  std::vector<int> alarms;

  void writeToController(std::string_view bytes) override { written += bytes; }
  void progressChanged(const JobProgress& progress) override { last = progress; }
  JobProgress last;
  void jobEnded(JobOutcome ended, const std::string& reason) override {
    // A later call overwrites the earlier one, so checking outcome again after more input shows
    // whether the job was ended a second time with another result.
    outcome = ended;
    why = reason;
  }
  void controllerMissing() override { ++missing; }
  void lineFailed(const LineFailure& failure) override { failures.push_back(failure); }
  void alarmRaised(int code, const std::string& /*text*/) override { alarms.push_back(code); }
  void nextSheetNeeded(std::size_t file) override { sheets.push_back(file); }
  void paused() override { ++pauses; }
  void answeringChanged(bool now) override { answering.push_back(now); }
};

// The lines written so far, without the real-time bytes.
std::vector<std::string> linesOf(const std::string& written) {
  std::vector<std::string> lines;
  std::string line;
  for (const char byte : written) {
    // char may be signed, which would make the override bytes from 0x80 up negative and the
    // comparison below miss them.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '?' || byte == '!' || byte == '~' || byte == 0x18 || code >= 0x80) continue;
    // Only a line feed completes a line, so text still without one is not returned.
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += byte;
    }
  }
  return lines;
}

Program programOf(std::string_view bytes, std::string name = "1.nc") {
  std::string error;
  auto program = prepareProgram(std::move(name), bytes, {"Z4", "Z1"}, {}, error);
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; the
  // empty Program below keeps a failure from dereferencing an empty optional.
  EXPECT_TRUE(program) << error;
  return program.value_or(Program{});
}

// n lines of 13 characters ("G1 X001 Y001"...) after a pen-down line, CR LF ended.
std::string movesText(int n) {
  std::string text = "G1  Z1 \r\n";
  // Starts at 1 because the pen-down line already counts as one of the n lines.
  for (int i = 1; i < n; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "G1 X%03d Y%03d \r\n", i, i);
    text += line;
  }
  return text;
}

class SenderTest : public ::testing::Test {
 protected:
  SenderTest() { sender.setPenUpCode("Z4"); }

  // Leaves the sender ready to feed: the greeting alone is not enough, the idle report after it
  // releases the lines.
  void greet() {
    sender.portOpened();
    sender.receive("Grbl 1.1h ['$' for help]\r\n");
    report("Idle");
  }
  void report(const std::string& state) {
    sender.receive("<" + state + "|MPos:0.000,0.000,0.000|FS:0,0>\r\n");
  }
  void start(std::vector<Program> programs, GrblSender::Mode mode = GrblSender::Mode::Plot,
             bool ask = false) {
    std::string why;
    ASSERT_TRUE(sender.start(std::move(programs), mode, ask, why)) << why;
  }
  std::size_t sentCount() { return linesOf(recorder.written).size(); }
  // Answers every line in flight with "ok", one at a time, checking the buffer after each.
  void answerAll() {
    // Each "ok" may let the sender put further lines in flight, so this runs until the job has
    // nothing more to send, not just through the lines in flight at the call.
    while (sender.bytesInFlight() > 0) {
      sender.receive("ok\r\n");
      ASSERT_LE(sender.bytesInFlight(), 127u);
    }
  }

  // The sender refers to the clock and the recorder, so both are declared before it: they are
  // built first and destroyed last.
  core::VirtualClock clock;
  Recorder recorder;
  GrblSender sender{clock, recorder};
};

TEST_F(SenderTest, NothingGoesBeforeTheGreetingThenAResetThenGivesUp) {
  sender.portOpened();
  start({programOf(movesText(3))});
  clock.advanceBy(milliseconds(2999));
  EXPECT_EQ(recorder.written, "");
  // This millisecond completes the 3000 of kGreetingWait, and the only byte sent is the reset; a
  // second wait of the same length then gives up.
  clock.advanceBy(milliseconds(1));
  EXPECT_EQ(recorder.written, "\x18");
  clock.advanceBy(milliseconds(3000));
  EXPECT_EQ(recorder.missing, 1);
  EXPECT_EQ(recorder.outcome, JobOutcome::NoController);
  EXPECT_EQ(recorder.written, "\x18");
}

TEST_F(SenderTest, AJobWaitsForTheGreetingAndTheFirstReport) {
  sender.portOpened();
  start({programOf(movesText(3))});
  sender.receive("ok\r\n<Idle|MPos:0,0,0>\r\n");  // left over from before the restart
  EXPECT_EQ(recorder.written, "");
  sender.receive("\r\nGrbl 1.1h ['$' for help]\r\n");
  // The greeting prompts a status query at once, but the job's lines still wait for the reply to
  // it.
  EXPECT_EQ(recorder.written, "?");
  report("Idle");
  EXPECT_EQ(sentCount(), 3u);
}

TEST_F(SenderTest, AnAlarmAtTheGreetingEndsAWaitingJob) {
  sender.portOpened();
  start({programOf(movesText(3))});
  // The greeting itself does not end the job; the Alarm report that follows does, before any line
  // has gone out.
  sender.receive("Grbl 1.1h ['$' for help]\r\n[MSG:'$H'|'$X' to unlock]\r\n");
  report("Alarm");
  EXPECT_EQ(recorder.outcome, JobOutcome::Alarm);
  EXPECT_EQ(sentCount(), 0u);
}

TEST_F(SenderTest, CountsCharactersAndSendsOneLineEnd) {
  greet();
  start({programOf(movesText(40))});
  // "G1 X001 Y001" and LF are 13 bytes; "G1  Z1" 7: 7 + 9 * 13 = 124, a tenth would pass 127.
  EXPECT_EQ(sentCount(), 10u);
  EXPECT_EQ(sender.bytesInFlight(), 124u);
  EXPECT_EQ(recorder.written.find('\r'), std::string::npos);
  sender.receive("ok\r\n");  // 3 bytes free: not enough
  EXPECT_EQ(sentCount(), 10u);
  // The 7-byte pen-down line is answered: 124 - 7 = 117, and one more line would make 130, above
  // the limit of 127.
  EXPECT_EQ(sender.bytesInFlight(), 117u);
  // Frees 13 bytes, 117 - 13 = 104, which the next line fills up to 117 again.
  sender.receive("ok\r\n");
  EXPECT_EQ(sentCount(), 11u);
  EXPECT_EQ(sender.bytesInFlight(), 117u);
  answerAll();
  EXPECT_EQ(sentCount(), 40u);
  // Every line is answered, yet the job is still open because no idle report has followed.
  EXPECT_FALSE(recorder.outcome);
}

TEST_F(SenderTest, TheTimeLeftIsThatOfTheLinesNotAnswered) {
  greet();
  // 10 mm at 600 mm/min take a second, 20 mm two; the pen's 1 mm down a tenth.
  start({programOf("G21 G90 F600\nG1 Z1\nG1 X10\nG1 X30\n")});
  EXPECT_EQ(recorder.last.left, milliseconds(3100));
  // These answers cover 0, 100 and 1000 ms of the 3100, so the 2000 ms of the 20 mm move remain.
  sender.receive("ok\r\nok\r\nok\r\n");
  EXPECT_EQ(recorder.last.answered, 3u);
  EXPECT_EQ(recorder.last.left, milliseconds(2000));
  sender.receive("ok\r\n");
  EXPECT_EQ(recorder.last.left, milliseconds(0));
}

TEST_F(SenderTest, DoneOnlyWhenEveryLineIsAnsweredAndTheMachineIdle) {
  greet();
  start({programOf(movesText(3))});
  report("Run");
  answerAll();
  report("Run");
  EXPECT_FALSE(recorder.outcome);
  report("Idle");
  EXPECT_FALSE(recorder.outcome);  // the first idle report may be older than the motion
  // A Run report restarts the count of idle reports, so the next Idle is again only the first of
  // two.
  report("Run");
  report("Idle");
  EXPECT_FALSE(recorder.outcome);
  report("Idle");
  EXPECT_EQ(recorder.outcome, JobOutcome::Done);
}

TEST_F(SenderTest, AnErrorStopsFeedingNamesItsLineAndLiftsThePen) {
  greet();
  start({programOf("G21 G90\r\n" + movesText(30))});
  // Answers "G21 G90" and the pen-down line, so the error that follows belongs to the third line
  // of the file.
  sender.receive("ok\r\nok\r\n");
  const auto sentBefore = sentCount();
  sender.receive("error:22\r\n");
  ASSERT_EQ(recorder.failures.size(), 1u);
  EXPECT_EQ(recorder.failures[0].lineNumber, 3u);
  EXPECT_EQ(recorder.failures[0].line, "G1 X001 Y001");
  EXPECT_EQ(recorder.failures[0].code, 22);
  EXPECT_EQ(sentCount(), sentBefore);
  // Lines already in the controller's buffer are still answered after the error, but the space
  // they free must not be filled.
  sender.receive("ok\r\n");
  EXPECT_EQ(sentCount(), sentBefore);
  answerAll();
  EXPECT_EQ(linesOf(recorder.written).back(), "Z4");
  answerAll();
  report("Idle");
  report("Idle");
  EXPECT_EQ(recorder.outcome, JobOutcome::Failed);
  EXPECT_EQ(recorder.why,
            "1.nc:3: error:22 undefined feed rate: no feed rate (F word) has been set: "
            "G1 X001 Y001");
}

TEST_F(SenderTest, AnAlarmEndsTheJobAndLocksUntilUnlocked) {
  greet();
  start({programOf(movesText(30))});
  sender.receive("ok\r\nALARM:1\r\n[MSG:Reset to continue]\r\n");
  EXPECT_EQ(recorder.outcome, JobOutcome::Alarm);
  EXPECT_EQ(recorder.alarms, std::vector<int>{1});
  const auto sent = sentCount();
  // Late answers and reports after the alarm must neither restart feeding nor lift the lock.
  sender.receive("ok\r\nerror:9\r\n");
  report("Alarm");
  std::string why;
  EXPECT_FALSE(sender.start({programOf(movesText(2))}, GrblSender::Mode::Plot, false, why));
  EXPECT_FALSE(sender.sendCommand("G0 X0", why));
  EXPECT_EQ(sentCount(), sent);
  recorder.written.clear();
  sender.unlock();  // this alarm waits for a reset before it takes "$X"
  EXPECT_EQ(recorder.written, "\x18");
  sender.receive("Grbl 1.1h ['$' for help]\r\n[MSG:'$H'|'$X' to unlock]\r\n");
  report("Alarm");
  EXPECT_EQ(linesOf(recorder.written), std::vector<std::string>{"$X"});
}

TEST_F(SenderTest, AGreetingInTheMiddleAbortsWithoutResuming) {
  greet();
  start({programOf(movesText(30))});
  sender.receive("ok\r\nGrbl 1.1h ['$' for help]\r\n");
  EXPECT_EQ(recorder.outcome, JobOutcome::Reset);
  const auto sent = sentCount();
  report("Idle");
  // The restart emptied the controller's buffer, so nothing is counted as in flight and stray
  // answers must not disturb that count.
  sender.receive("ok\r\nok\r\n");
  EXPECT_EQ(sentCount(), sent);
  EXPECT_EQ(sender.bytesInFlight(), 0u);
}

TEST_F(SenderTest, APortThatGoesAwayEndsTheJob) {
  greet();
  start({programOf(movesText(30))});
  sender.portClosed();
  EXPECT_EQ(recorder.outcome, JobOutcome::ConnectionLost);
  recorder.written.clear();
  // Long enough for five polls, none of which may be written to a closed port.
  clock.advanceBy(milliseconds(1000));
  EXPECT_EQ(recorder.written, "");
}

TEST_F(SenderTest, SilenceWarnsAfterTenSeconds) {
  greet();
  // Silence counts from the idle report in greet(), at time 0, so 9800 ms is one poll interval
  // short of the warning.
  clock.advanceBy(milliseconds(9800));
  EXPECT_TRUE(recorder.answering.empty());
  clock.advanceBy(milliseconds(200));
  EXPECT_EQ(recorder.answering, std::vector<bool>{false});
  report("Idle");
  EXPECT_EQ(recorder.answering, (std::vector<bool>{false, true}));
}

TEST_F(SenderTest, PollsFiveTimesASecond) {
  greet();
  recorder.written.clear();
  clock.advanceBy(milliseconds(1000));
  EXPECT_EQ(recorder.written, "?????");
}

TEST_F(SenderTest, SettingsCommandsGoAlone) {
  greet();
  start({programOf("G1 X1\n$32=1\nG1 X2\nG1 X3\n")});
  EXPECT_EQ(linesOf(recorder.written), std::vector<std::string>{"G1 X1"});
  // "$32=1" had to wait for this answer, and "G1 X2" in turn waits for the answer to "$32=1".
  sender.receive("ok\r\n");
  EXPECT_EQ(linesOf(recorder.written), (std::vector<std::string>{"G1 X1", "$32=1"}));
  sender.receive("ok\r\n");
  EXPECT_EQ(sentCount(), 4u);
}

TEST_F(SenderTest, PauseWaitsForThePenToGoUpAndTheMachineToStop) {
  // The limits are fixed at construction and the class cannot be assigned, so the sender is
  // rebuilt in place; the new object has no pen-up code until it is set again.
  sender.~GrblSender();
  new (&sender) GrblSender(clock, recorder, LineLimits{79, 7});  // one line in flight at a time
  sender.setPenUpCode("Z4");
  greet();
  start({programOf("G1 Z1\nG1 X1\nG1 X2\nG0 Z4\nG0 X5\nG1 Z1\n")});
  sender.pause();
  // The pen is down, so feeding continues despite the pause: these answers release lines two to
  // four, and the fourth lifts the pen.
  for (int i = 0; i < 3; ++i) sender.receive("ok\r\n");
  EXPECT_EQ(linesOf(recorder.written).back(), "G0 Z4");
  sender.receive("ok\r\n");
  EXPECT_EQ(sentCount(), 4u);
  report("Idle");
  report("Idle");
  EXPECT_EQ(recorder.pauses, 1);
  sender.resume();
  EXPECT_EQ(linesOf(recorder.written).back(), "G0 X5");
}

TEST_F(SenderTest, StopHoldsWaitsResetsAndLiftsThePen) {
  greet();
  start({programOf(movesText(30))});
  const auto sent = sentCount();
  recorder.written.clear();
  sender.stop();
  EXPECT_EQ(recorder.written, "!?");
  // An answer during the hold frees buffer space but must not bring out another line.
  sender.receive("ok\r\n");
  report("Hold:1");
  EXPECT_EQ(recorder.written, "!?");  // the machine is still slowing down
  report("Hold:0");
  EXPECT_EQ(recorder.written, "!?\x18");
  // Only after the restart can the pen-up code go out, since a reset discards what the controller
  // had buffered.
  sender.receive("Grbl 1.1h ['$' for help]\r\n");
  EXPECT_EQ(linesOf(recorder.written), std::vector<std::string>{"Z4"});
  sender.receive("ok\r\n");
  report("Idle");
  report("Idle");
  EXPECT_EQ(recorder.outcome, JobOutcome::Stopped);
  EXPECT_GT(sent, 0u);
}

TEST_F(SenderTest, ACheckListsEveryRefusedLineAndLeavesCheckMode) {
  greet();
  start({programOf("G1 X1\nG1 X2 Q7\nG1 X3\n")}, GrblSender::Mode::Check);
  EXPECT_EQ(linesOf(recorder.written), std::vector<std::string>{"$C"});
  sender.receive("[MSG:Enabled]\r\nok\r\n");
  // "$C" travels alone; its answer then releases the three lines of the program together.
  EXPECT_EQ(sentCount(), 4u);
  sender.receive("ok\r\nerror:20\r\nok\r\n");
  ASSERT_EQ(recorder.failures.size(), 1u);
  EXPECT_EQ(recorder.failures[0].lineNumber, 2u);
  EXPECT_EQ(linesOf(recorder.written).back(), "$C");
  sender.receive("[MSG:Disabled]\r\nok\r\n");
  EXPECT_EQ(recorder.outcome, JobOutcome::Failed);
  EXPECT_EQ(recorder.why, "1 of 3 lines refused by the check");
  // Recorder keeps the latest outcome, so a Reset reported for this expected restart would replace
  // Failed.
  sender.receive("Grbl 1.1h ['$' for help]\r\n");  // the restart on leaving check mode
  EXPECT_EQ(recorder.outcome, JobOutcome::Failed);
}

TEST_F(SenderTest, BetweenFilesItAsksForTheNextSheet) {
  greet();
  start({programOf("G1 X1\nG0 Z4\n", "1.nc"), programOf("G1 X2\n", "2.nc")}, GrblSender::Mode::Plot,
        true);
  answerAll();
  EXPECT_EQ(sentCount(), 2u);
  report("Idle");
  report("Idle");
  // Files count from 0, so 1 names the second program.
  EXPECT_EQ(recorder.sheets, std::vector<std::size_t>{1});
  EXPECT_EQ(sentCount(), 2u);
  sender.continueWithNextFile();
  EXPECT_EQ(linesOf(recorder.written).back(), "G1 X2");
}

TEST_F(SenderTest, FeedOverrideInRealTimeBytes) {
  greet();
  struct Case {
    int percent;
    std::string bytes;
  };
  // 0x90 returns to 100 percent, 0x91 and 0x92 step by plus and minus 10, 0x94 by minus 1. Thus 85
  // is 100 - 10 - 5 * 1, and 500 is limited to 200, ten steps of 10.
  const Case cases[] = {
      {130, "\x90\x91\x91\x91"},
      {85, "\x90\x92\x94\x94\x94\x94\x94"},
      {100, "\x90"},
      {500, "\x90" + std::string(10, '\x91')},
  };
  for (const auto& c : cases) {
    recorder.written.clear();
    sender.setFeedOverride(c.percent);
    EXPECT_EQ(recorder.written, c.bytes) << c.percent;
  }
}

}  // namespace
}  // namespace sender
