/*
 * Streams programs and single commands to a Grbl-type controller and follows its answers. Received
 * bytes are cut into lines and handled by kind; the handlers move link_ and phase_ on and call
 * pump(), which sends what fits. Each "ok" or "error" belongs to the oldest line in inFlight_, so
 * that queue must mirror what the controller still holds. The poll timer asks for status reports,
 * which show when a hold is complete or a drained job has come to rest. Lines wait for
 * portOpened(), a greeting and a first status report.
 */
#include "sender/engine/grbl_sender.h"

#include <algorithm>

#include "sender/engine/grbl_codes.h"
#include "sender/engine/plot_time.h"

namespace sender {

namespace {

// Grbl picks these single bytes out of the stream as they arrive and does not answer them with
// "ok", so they are neither queued nor counted as bytes in flight.
constexpr char kStatusRequest = '?';
constexpr char kFeedHold = '!';
constexpr char kCycleStart = '~';
constexpr char kSoftReset = 0x18;
constexpr char kFeedOverrideReset = static_cast<char>(0x90);
constexpr char kFeedOverridePlusTen = static_cast<char>(0x91);
constexpr char kFeedOverrideMinusTen = static_cast<char>(0x92);
constexpr char kFeedOverridePlusOne = static_cast<char>(0x93);
constexpr char kFeedOverrideMinusOne = static_cast<char>(0x94);

// Counts the interval in milliseconds and rounds down: an interval of 300 would give 3 polls.
constexpr int kPollsPerSecond = 1000 / static_cast<int>(GrblSender::kPollInterval.count());
constexpr int kSilentPollsBeforeWarning =
    static_cast<int>(GrblSender::kSilenceWarning / GrblSender::kPollInterval);
// How long a stop waits for the hold to complete before it resets all the same.
constexpr int kHoldPolls = 10 * kPollsPerSecond;

}  // namespace

// Both callbacks capture this, so the object must stay at its address while the timers live. No
// timer runs until portOpened().
GrblSender::GrblSender(core::Scheduler& scheduler, SenderListener& listener, LineLimits limits)
    : listener_(listener),
      limits_(limits),
      pollTimer_(scheduler.createTimer(core::Scheduler::Repeat::Periodic, [this] { onPoll(); })),
      greetingTimer_(
          scheduler.createTimer(core::Scheduler::Repeat::Once, [this] { onGreetingTimeout(); })) {}

GrblSender::~GrblSender() = default;

void GrblSender::portOpened() {
  link_ = Link::AwaitingGreeting;
  reader_ = AnswerReader();
  version_.clear();
  status_ = MachineStatus();
  statusKnown_ = false;
  workOffset_.clear();
  alarmed_ = false;
  // Starts as true so that a first unlock or homing goes out without a reset.
  greetedSinceAlarm_ = true;
  answering_ = true;
  silentPolls_ = 0;
  forgetInFlight();
  commands_.clear();
  greetingTimer_->start(kGreetingWait);
}

void GrblSender::portClosed() {
  link_ = Link::Closed;
  pollTimer_->stop();
  greetingTimer_->stop();
  forgetInFlight();
  commands_.clear();
  if (job_) endJob(JobOutcome::ConnectionLost, "the connection to the controller was lost");
}

// The wait can run out twice: first the controller is reset and given the same time again, then it
// is reported missing. After a reset sent by resetController() there is only the second step.
void GrblSender::onGreetingTimeout() {
  if (link_ == Link::AwaitingGreeting) {
    // Boards that do not restart when the port opens greet after a reset.
    link_ = Link::AwaitingGreetingAfterReset;
    listener_.writeToController(std::string(1, kSoftReset));
    greetingTimer_->start(kGreetingWait);
    return;
  }
  if (link_ != Link::AwaitingGreetingAfterReset) return;
  // link_ is left as it is, so a greeting that comes later is still taken.
  listener_.controllerMissing();
  if (job_) endJob(JobOutcome::NoController, "no controller answered on the port");
}

void GrblSender::receive(std::string_view bytes) {
  if (link_ == Link::Closed || bytes.empty()) return;
  // Any bytes end the silence, even a part of a line.
  silentPolls_ = 0;
  if (!answering_) {
    answering_ = true;
    listener_.answeringChanged(true);
  }
  for (const auto& line : reader_.feed(bytes)) handleLine(line);
}

void GrblSender::handleLine(const std::string& line) {
  const Answer answer = classifyAnswer(line);
  // Status reports come with each poll and would flood the console.
  if (answer.kind != Answer::Kind::Status) listener_.consoleLine(Direction::Received, line);
  // Nothing the controller says counts before its greeting.
  if (link_ != Link::Ready && answer.kind != Answer::Kind::Banner) return;
  switch (answer.kind) {
    case Answer::Kind::Banner:
      handleGreeting(answer);
      break;
    case Answer::Kind::Ok:
    case Answer::Kind::Error:
      handleAnswer(answer);
      break;
    case Answer::Kind::Alarm:
      handleAlarm(answer);
      break;
    case Answer::Kind::Status:
      handleStatus(line);
      break;
    default:
      break;
  }
}

void GrblSender::handleGreeting(const Answer& answer) {
  greetingTimer_->stop();
  // Has to be worked out before link_ becomes Ready below. A greeting is expected after opening
  // the port or a reset of ours, and also when Grbl restarts on leaving check mode.
  const bool expected = link_ != Link::Ready ||
                        (job_ && (phase_ == Phase::Resetting || phase_ == Phase::LeavingCheck));
  link_ = Link::Ready;
  version_ = answer.text;
  greetedSinceAlarm_ = true;
  // Keeps pump() from sending until a report has shown whether the controller started in alarm.
  statusKnown_ = false;
  forgetInFlight();
  pollTimer_->start(kPollInterval);
  writeRealTime(kStatusRequest);
  listener_.controllerStarted(version_);
  if (job_ && !expected) {
    endJob(JobOutcome::Reset,
           "the controller restarted during the job (a reset or a power dip); the job is not "
           "resumed");
  } else if (job_ && phase_ == Phase::Resetting) {
    // Whatever the pen did when the reset came, it goes up now.
    penUp_ = false;
    liftPenOrEnd(JobOutcome::Stopped, "stopped");
  } else if (job_ && phase_ == Phase::LeavingCheck) {
    endJob(job_->endWith, job_->endWhy);
  }
  pump();
}

void GrblSender::handleAnswer(const Answer& answer) {
  if (inFlight_.empty()) return;  // an answer to lines a reset or an alarm threw away
  // A copy, because pop_front() destroys the element.
  const SentLine sent = inFlight_.front();
  inFlight_.pop_front();
  bytesInFlight_ -= sent.bytes;
  // Only lines of the job's files carry a file index; commands and the final pen-up line do not.
  if (sent.file && job_) {
    ++job_->answered;
    job_->estimateLeft -= job_->lineTimes[*sent.file][sent.index];
    job_->answeredFile = *sent.file;
    if (answer.kind == Answer::Kind::Error) {
      const ProgramLine& line = job_->programs[*sent.file].lines[sent.index];
      listener_.lineFailed({job_->programs[*sent.file].name, line.lineNumber, line.text,
                            answer.code, errorText(answer.code)});
      ++job_->refused;
      // The first refusal while plotting fixes the outcome and stops the feeding. Lines already in
      // the controller's buffer may be refused too and are reported, but do not replace the
      // reason. A check goes on and only counts refusals.
      if (job_->mode == Mode::Plot && job_->endWith == JobOutcome::Done) {
        job_->endWith = JobOutcome::Failed;
        job_->endWhy = job_->programs[*sent.file].name + ":" + std::to_string(line.lineNumber) +
                       ": error:" + std::to_string(answer.code) + " " + errorText(answer.code) +
                       ": " + line.text;
        phase_ = Phase::Draining;
        afterDrain_ = AfterDrain::LiftAndEnd;
      }
    }
    reportProgress();
  } else if (sent.system && job_) {
    if (phase_ == Phase::LeavingCheck) {
      endJob(job_->endWith, job_->endWhy);  // Grbl restarts after this; others need not
      return;
    }
    if (phase_ == Phase::EnteringCheck) {
      if (answer.kind == Answer::Kind::Ok) {
        phase_ = Phase::Feeding;
      } else {
        endJob(JobOutcome::Failed, "the controller refused its check mode: error:" +
                                       std::to_string(answer.code) + " " + errorText(answer.code));
        return;
      }
    }
  }
  // The answer has freed room, so more is sent first; only then can checkDrained() tell whether
  // anything is left unanswered.
  pump();
  checkDrained();
}

void GrblSender::handleAlarm(const Answer& answer) {
  alarmed_ = true;
  // Makes the next unlock() or home() reset the controller before its command.
  greetedSinceAlarm_ = false;
  // An alarm resets the controller, which throws away what it had not yet read.
  forgetInFlight();
  commands_.clear();
  const std::string text = alarmText(answer.code);
  listener_.alarmRaised(answer.code, text);
  if (job_) endJob(JobOutcome::Alarm, "ALARM:" + std::to_string(answer.code) + " " + text);
}

void GrblSender::handleStatus(const std::string& line) {
  const auto status = parseStatus(line, workOffset_);
  if (!status) return;
  status_ = *status;
  // The report overrules what was known before, so this also ends the alarm state after an unlock.
  // It leaves greetedSinceAlarm_ alone: a controller that merely starts locked needs no reset.
  alarmed_ = status_.state == "Alarm";
  listener_.statusChanged(status_);
  if (!statusKnown_) {
    statusKnown_ = true;
    if (job_ && alarmed_) {
      endJob(JobOutcome::Alarm, "the controller is in alarm: unlock or home it first");
      return;
    }
    pump();
  }
  if (job_ && phase_ == Phase::Holding) {
    const bool holdComplete = status_.state == "Hold" && status_.subState == 0;
    // Idle counts only with no line unanswered, since such a line could still start a motion.
    const bool still = status_.state == "Idle" && inFlight_.empty();
    if (holdComplete || still) resetToStop();
    return;
  }
  if (!drained_) return;
  // Two idle reports in a row: the first may have been made just before the last line started.
  idleReports_ = status_.state == "Idle" ? idleReports_ + 1 : 0;
  if (idleReports_ >= 2) drainComplete();
}

void GrblSender::onPoll() {
  if (link_ != Link::Ready) return;
  writeRealTime(kStatusRequest);
  // receive() sets the count back to 0, and answering_ lets the warning through once per silence.
  if (++silentPolls_ >= kSilentPollsBeforeWarning && answering_) {
    answering_ = false;
    listener_.answeringChanged(false);
  }
  if (!job_) return;
  // Pauses and waits for a sheet are included, as this runs at every poll with a job while the
  // link is Ready.
  job_->elapsed += kPollInterval;
  if (phase_ == Phase::Holding && ++waitingPolls_ >= kHoldPolls) resetToStop();
}

// Does not ask for a ready link: a job started before the greeting waits, because pump() sends
// nothing until then. why is set only when false is returned.
bool GrblSender::start(std::vector<Program> programs, Mode mode, bool askBetweenFiles,
                       std::string& why) {
  if (job_) {
    why = "a job is running";
    return false;
  }
  if (alarmed_) {
    why = "the controller is in alarm: unlock or home it first";
    return false;
  }
  Job job;
  for (const auto& program : programs) {
    job.total += program.lines.size();
    // Runs parallel to the program's lines, so handleAnswer() can take the time of an answered
    // line off the estimate by the same two indexes.
    job.lineTimes.push_back(lineDurations(program));
    for (const auto time : job.lineTimes.back()) job.estimateLeft += time;
  }
  if (job.total == 0) {
    why = "the files hold no line to send";
    return false;
  }
  job.programs = std::move(programs);
  job.mode = mode;
  job.askBetweenFiles = askBetweenFiles;
  job_ = std::move(job);
  penUp_ = true;
  drained_ = false;
  phase_ = mode == Mode::Check ? Phase::EnteringCheck : Phase::Feeding;
  // Goes ahead of commands already queued, and the phase EnteringCheck holds the job's lines back
  // until the controller has accepted it.
  if (mode == Mode::Check) commands_.push_front("$C");
  reportProgress();
  pump();
  return true;
}

void GrblSender::continueWithNextFile() {
  if (!job_ || phase_ != Phase::AwaitingSheet) return;
  phase_ = Phase::Feeding;
  pump();
}

void GrblSender::pause() {
  if (!job_ || job_->mode != Mode::Plot || phase_ != Phase::Feeding) return;
  // penUp_ follows the lines sent, not the machine's present place. With the pen up, feeding stops
  // here; otherwise it goes on up to the next line that raises the pen, so that the pen does not
  // rest on the paper.
  if (penUp_) {
    phase_ = Phase::Draining;
    afterDrain_ = AfterDrain::Pause;
    // With nothing in flight no answer will come to trigger this check.
    checkDrained();
  } else {
    phase_ = Phase::PausingAtPenUp;
  }
}

void GrblSender::resume() {
  if (!job_) return;
  // A pause that has been asked for but not yet reached can be taken back as well.
  const bool pausing = phase_ == Phase::PausingAtPenUp ||
                       (phase_ == Phase::Draining && afterDrain_ == AfterDrain::Pause);
  if (phase_ != Phase::Paused && !pausing) return;
  phase_ = Phase::Feeding;
  // Otherwise the next idle reports would complete the drain that was just called off.
  drained_ = false;
  pump();
}

void GrblSender::hold() {
  if (link_ == Link::Ready) writeRealTime(kFeedHold);
}

void GrblSender::releaseHold() {
  if (link_ == Link::Ready) writeRealTime(kCycleStart);
}

// A plot stops in steps: feed hold, reset once the hold is complete, greeting, pen-up line, end of
// job. A reset in full motion would lose steps and with them the position. In alarm or without a
// ready link the job just ends.
void GrblSender::stop() {
  if (!job_) return;
  if (link_ != Link::Ready || alarmed_) {
    endJob(JobOutcome::Stopped, "stopped");
    return;
  }
  if (phase_ == Phase::Holding || phase_ == Phase::Resetting) return;
  commands_.clear();
  drained_ = false;
  if (job_->mode == Mode::Check) {
    resetToStop();  // nothing moves in check mode, and the reset leaves it
    return;
  }
  phase_ = Phase::Holding;
  waitingPolls_ = 0;
  writeRealTime(kFeedHold);
  // Asked for at once, so that a completed hold is noticed before the next poll.
  writeRealTime(kStatusRequest);
}

void GrblSender::resetToStop() {
  phase_ = Phase::Resetting;
  resetController();
}

void GrblSender::resetController() {
  writeRealTime(kSoftReset);
  // The reset discards these lines and they will get no answer. Left in the queue, they would take
  // the answers meant for later lines.
  forgetInFlight();
  // Nothing goes out until the controller greets again.
  link_ = Link::AwaitingGreetingAfterReset;
  greetingTimer_->start(kGreetingWait);
}

void GrblSender::unlock() {
  if (link_ != Link::Ready || job_) return;
  // Queued before the reset, which leaves commands_ alone, so it goes out after the new greeting
  // and the first status report.
  commands_.push_back("$X");
  if (!greetedSinceAlarm_) resetController();  // an alarm that waits for a reset first
  pump();
}

void GrblSender::home() {
  if (link_ != Link::Ready || job_) return;
  commands_.push_back("$H");
  if (!greetedSinceAlarm_) resetController();
  pump();
}

// True means that the line was queued, not that the controller accepted it. In alarm only system
// commands pass, as those include the unlock and the homing.
bool GrblSender::sendCommand(std::string line, std::string& why) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) {
    line.pop_back();
  }
  if (job_) {
    why = "a job is running";
  } else if (link_ != Link::Ready) {
    why = "no controller is connected";
  } else if (alarmed_ && !isSystemCommand(line)) {
    why = "the controller is in alarm: unlock or home it first";
  } else if (const auto fault = lineFault(line, limits_)) {
    why = *fault;
  } else if (line.empty()) {
    why = "the line is empty";
  } else {
    commands_.push_back(std::move(line));
    pump();
    return true;
  }
  return false;
}

void GrblSender::setFeedOverride(int percent) {
  if (link_ != Link::Ready) return;
  percent = std::clamp(percent, 10, 200);
  std::string bytes(1, kFeedOverrideReset);
  const int change = percent - 100;
  // Division and remainder both round toward zero, so their signs agree: 87 percent is a change of
  // -13, sent as the reset to 100, one step of minus ten and three of minus one.
  const int tens = change / 10;
  const int ones = change % 10;
  bytes.append(static_cast<std::size_t>(std::abs(tens)),
               tens > 0 ? kFeedOverridePlusTen : kFeedOverrideMinusTen);
  bytes.append(static_cast<std::size_t>(std::abs(ones)),
               ones > 0 ? kFeedOverridePlusOne : kFeedOverrideMinusOne);
  listener_.writeToController(bytes);
}

void GrblSender::send(const std::string& line, std::optional<std::size_t> file, std::size_t index) {
  // The extra byte is the line feed, which takes room in the controller's buffer too.
  SentLine sent{line.size() + 1, file, index, isSystemCommand(line)};
  // Recorded before the write, so that an answer arriving during it finds its line.
  inFlight_.push_back(sent);
  bytesInFlight_ += sent.bytes;
  drained_ = false;
  listener_.consoleLine(Direction::Sent, line);
  listener_.writeToController(line + "\n");
}

void GrblSender::writeRealTime(char byte) { listener_.writeToController(std::string(1, byte)); }

void GrblSender::pump() {
  if (link_ != Link::Ready || !statusKnown_) return;
  // A system command goes alone: after every answer, and nothing follows it until answered.
  const bool systemWaiting =
      std::any_of(inFlight_.begin(), inFlight_.end(), [](const SentLine& s) { return s.system; });
  if (systemWaiting) return;
  // A waiting command also holds back the job's lines, so the buffer empties and the command gets
  // its turn. One goes at a time; the next follows when pump() runs on its answer.
  if (!commands_.empty()) {
    if (!inFlight_.empty()) return;
    const std::string command = commands_.front();
    commands_.pop_front();
    send(command, std::nullopt, 0);
    return;
  }
  if (job_ && (phase_ == Phase::Feeding || phase_ == Phase::PausingAtPenUp)) {
    while (feedJob()) {
    }
  }
}

// Sends the job's next line when it fits; false when nothing more can go now.
bool GrblSender::feedJob() {
  Job& job = *job_;
  // A file without lines ends here on its first call and is passed over like a finished one.
  if (job.next >= job.programs[job.file].lines.size()) {
    phase_ = Phase::Draining;
    afterDrain_ = job.file + 1 < job.programs.size() ? AfterDrain::NextFile : AfterDrain::Finish;
    checkDrained();
    return false;
  }
  const ProgramLine& line = job.programs[job.file].lines[job.next];
  const bool system = isSystemCommand(line.text);
  // Leaves the loop in pump() until the last answer is in, which then calls pump() again.
  if (system && !inFlight_.empty()) return false;
  // With a buffer of 128 and 100 bytes unanswered, a line of 27 characters still goes, as it takes
  // 28 bytes, and one of 28 waits.
  if (bytesInFlight_ + line.text.size() + 1 > limits_.receiveBuffer) return false;
  send(line.text, job.file, job.next);
  ++job.next;
  // Lowering is applied first, so a line that does both leaves the pen up.
  if (line.lowersPen) penUp_ = false;
  if (line.raisesPen) penUp_ = true;
  if (phase_ == Phase::PausingAtPenUp && penUp_) {
    phase_ = Phase::Draining;
    afterDrain_ = AfterDrain::Pause;
    return false;
  }
  return !system;
}

void GrblSender::checkDrained() {
  // drained_ means that the wait for idle reports is already under way and must not start afresh.
  if (!job_ || !inFlight_.empty() || drained_) return;
  if (phase_ != Phase::Draining && phase_ != Phase::LiftingPen) return;
  // Nothing moves in check mode, so the last answer is enough. While plotting, an "ok" only says
  // that a line was taken, not that its motion is over.
  if (job_->mode == Mode::Check) {
    drainComplete();
    return;
  }
  if (phase_ == Phase::Draining && afterDrain_ == AfterDrain::LiftAndEnd) {
    // The pen-up line follows the lines the controller still runs; no need to wait for them.
    liftPenOrEnd(job_->endWith, job_->endWhy);
    return;
  }
  // Done only once the machine is idle, as told by reports asked for after the last answer.
  drained_ = true;
  idleReports_ = 0;
  writeRealTime(kStatusRequest);
}

void GrblSender::drainComplete() {
  // Cleared first, so that further idle reports cannot complete the same drain again.
  drained_ = false;
  if (phase_ == Phase::LiftingPen) {
    endJob(job_->endWith, job_->endWhy);
    return;
  }
  switch (afterDrain_) {
    case AfterDrain::NextFile:
      ++job_->file;
      job_->next = 0;
      if (job_->mode == Mode::Plot && job_->askBetweenFiles) {
        phase_ = Phase::AwaitingSheet;
        listener_.nextSheetNeeded(job_->file);
      } else {
        phase_ = Phase::Feeding;
        pump();
      }
      break;
    case AfterDrain::Pause:
      phase_ = Phase::Paused;
      listener_.paused();
      break;
    case AfterDrain::Finish:
      if (job_->mode == Mode::Check) {
        if (job_->refused > 0) {
          job_->endWith = JobOutcome::Failed;
          job_->endWhy = std::to_string(job_->refused) + " of " + std::to_string(job_->total) +
                         " lines refused by the check";
        }
        // A second "$C" switches check mode off. The job ends on its answer or on the greeting of
        // a restart, whichever comes first, with the outcome stored above.
        phase_ = Phase::LeavingCheck;
        send("$C", std::nullopt, 0);
      } else {
        endJob(JobOutcome::Done, "done");
      }
      break;
    case AfterDrain::LiftAndEnd:  // lifted in checkDrained()
      break;
  }
}

// Stores the outcome in the job, because the end may have to wait until the pen-up line has run.
// The job ends at once when the pen is up, when there is no usable pen-up line, or in alarm.
void GrblSender::liftPenOrEnd(JobOutcome outcome, std::string why) {
  job_->endWith = outcome;
  job_->endWhy = std::move(why);
  if (penUp_ || penUpCode_.empty() || lineFault(penUpCode_, limits_) || alarmed_) {
    endJob(job_->endWith, job_->endWhy);
    return;
  }
  phase_ = Phase::LiftingPen;
  penUp_ = true;
  send(penUpCode_, std::nullopt, 0);
}

// why is a copy: it may be the job's own text, which goes here.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void GrblSender::endJob(JobOutcome outcome, std::string why) {
  // The job is gone before the listener hears of it, so start() does not find a job running if
  // called from jobEnded(). Callers must not touch job_ afterwards.
  job_.reset();
  drained_ = false;
  phase_ = Phase::Feeding;
  listener_.jobEnded(outcome, why);
}

void GrblSender::reportProgress() {
  const Job& job = *job_;
  JobProgress progress{job.answered,        job.total,   job.answeredFile,
                       job.programs.size(), job.elapsed, std::nullopt};
  // An estimate of zero counts only when all lines are answered; otherwise the lines had no known
  // times and the pace so far is used.
  if (job.estimateLeft.count() > 0 || job.answered == job.total) {
    progress.left = job.estimateLeft;
  } else if (job.answered > 0) {
    // Multiplies before dividing to keep precision: 30 s for 100 of 400 lines leaves 30 * 300 /
    // 100 = 90 s.
    progress.left =
        job.elapsed * static_cast<long>(job.total - job.answered) / static_cast<long>(job.answered);
  }
  listener_.progressChanged(progress);
}

// The byte count is the sum over the queue, so both are emptied together.
void GrblSender::forgetInFlight() {
  inFlight_.clear();
  bytesInFlight_ = 0;
}

}  // namespace sender
