/*
 * Simulates a Grbl board on bytes and virtual time. receive() acts on real-time bytes at once and
 * queues the rest in ring_; nothing happens to those until advance() runs tick() for each
 * millisecond. A tick moves the planner, dwell and homing on, then takes complete lines from the
 * ring through takeLine() and execute(), which plans moves and answers. Replies gather in output_
 * until takeOutput() fetches them, so a caller repeats receive(), advance() and takeOutput().
 */
#include "sender/testing/fake_grbl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sender::testing {

namespace {

constexpr const char* kGreeting = "Grbl 1.1h ['$' for help]";
constexpr int kHoldMilliseconds = 20;  // how long a feed hold takes to bring the machine to rest
constexpr std::chrono::milliseconds kHomingTime{200};

struct Word {
  char letter;
  double value;
};

// The words of a line the way Grbl reads them: blanks and comments dropped, letters capitals.
std::vector<Word> wordsOf(const std::string& line) {
  std::string kept;
  bool inComment = false;
  for (const char byte : line) {
    if (byte == ';' && !inComment) break;
    if (byte == '(') inComment = true;
    if (!inComment && byte != ' ' && byte != '\t') {
      kept += static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    // Cleared only after the test above, so the closing bracket is dropped with its comment.
    if (byte == ')') inComment = false;
  }
  std::vector<Word> words;
  std::size_t at = 0;
  while (at < kept.size()) {
    const char letter = kept[at++];
    char* end = nullptr;
    const double value = std::strtod(kept.c_str() + at, &end);
    at = static_cast<std::size_t>(end - kept.c_str());
    words.push_back({letter, value});
  }
  return words;
}

}  // namespace

FakeGrbl::FakeGrbl(std::chrono::milliseconds blockTime, Faults faults)
    : blockTime_(blockTime), faults_(std::move(faults)) {
  output_ += faults_.noise;
  // Set before greet(), so that the greeting carries the unlock hint and a mute board sends none.
  // The noise above goes straight to output_, so even a mute board sends it.
  alarm_ = faults_.startsInAlarm;
  silent_ = faults_.mute;
  if (!faults_.greetsOnlyAfterReset) greet();
}

void FakeGrbl::receive(std::string_view bytes) {
  if (disconnected_) return;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '?') {
      statusWanted_ = true;
    } else if (byte == '!') {
      if (!holding_ && !alarm_) {
        holding_ = true;
        // With nothing planned the hold is complete at once and state() gives Hold:0. A second '!'
        // during a hold is ignored, so it cannot restart the 20 ms.
        holdDecelerating_ = planner_.empty() ? 0 : kHoldMilliseconds;
      }
    } else if (byte == '~') {
      holding_ = false;
    } else if (byte == 0x18) {
      restart(true);
    } else if (code >= 0x90 && code <= 0x94) {
      const int change[] = {0, 10, -10, 1, -1};
      // The steps stay within 10 to 200 percent: from 195, 0x91 adds 10 and ends at 200.
      feedOverride_ = code == 0x90 ? 100 : std::clamp(feedOverride_ + change[code - 0x90], 10, 200);
    } else if (code >= 0x80 || silent_) {
      // another real-time command of Grbl, none of which matters here; or a hung board
    } else if (ring_.size() >= kReceiveRing - 1) {
      ++dropped_;  // one slot of the ring stays empty to tell full from empty
    } else {
      ring_.push_back(byte);
      mostBuffered_ = std::max(mostBuffered_, ring_.size());
    }
  }
}

void FakeGrbl::advance(std::chrono::milliseconds duration) {
  for (auto ms = duration.count(); ms > 0; --ms) tick();
}

std::string FakeGrbl::takeOutput() { return std::exchange(output_, {}); }

// restart() asks this to decide on ALARM:3. Once a hold has run its 20 ms the machine counts as at
// rest even with blocks still planned, so a reset then raises no alarm.
bool FakeGrbl::moving() const {
  return (!planner_.empty() && !holding_) || (holding_ && holdDecelerating_ > 0) ||
         homingLeft_.count() > 0;
}

// The order of the tests decides when several conditions hold: an alarm hides a hold, and check
// mode hides Run.
std::string FakeGrbl::state() const {
  if (alarm_) return "Alarm";
  if (holding_) return holdDecelerating_ > 0 ? "Hold:1" : "Hold:0";
  if (homingLeft_.count() > 0) return "Home";
  if (checkMode_) return "Check";
  if (!planner_.empty() || dwellLeft_.count() > 0) return "Run";
  return "Idle";
}

void FakeGrbl::tick() {
  if (silent_ || disconnected_) return;
  const std::chrono::milliseconds step(1);
  if (holding_ && holdDecelerating_ > 0) --holdDecelerating_;
  if (!planner_.empty() && !holding_) {
    blockDone_ += step;
    // Scaled by the override without division: for 3 ms blocks at 200 percent the test is 2 * 200
    // >= 3 * 100, so a block ends after 2 ms. The position jumps to the block's target only then.
    if (blockDone_ * feedOverride_ >= blockTime_ * 100) {
      position_ = planner_.front();
      planner_.pop_front();
      blockDone_ = {};
    }
  }
  if (dwellLeft_.count() > 0 && (dwellLeft_ -= step).count() == 0) say("ok");
  if (homingLeft_.count() > 0 && (homingLeft_ -= step).count() == 0) {
    position_ = target_ = {0, 0, 0};
    say("ok");
  }
  syncWaiting_ = false;
  while (takeLine()) {
  }
  // Checked after the lines were taken, so a move planned in this tick leaves no gap. The run
  // reaches starved_ only when another move follows; idle time after the last move is not charged.
  if (planner_.empty() && moved_ && !syncWaiting_ && !holding_ && dwellLeft_.count() == 0) {
    ++emptyRun_;
  }
  if (statusWanted_) report();
}

bool FakeGrbl::takeLine() {
  if (awaitingReset_ || dwellLeft_.count() > 0 || homingLeft_.count() > 0) return false;
  const auto end = std::find_if(ring_.begin(), ring_.end(),
                                [](char byte) { return byte == '\r' || byte == '\n'; });
  if (end == ring_.end()) return false;
  const std::string line(ring_.begin(), end);
  // Only one end byte is taken, so Z4 with CR LF gives the line Z4 and then an empty line, and
  // each gets its own ok.
  const std::size_t taken = line.size() + 1;
  // Out of the ring before it runs: a reset or an alarm while it runs empties the ring.
  const std::deque<char> kept(ring_.begin(), ring_.begin() + static_cast<long>(taken));
  ring_.erase(ring_.begin(), ring_.begin() + static_cast<long>(taken));
  if (execute(line)) return true;
  ring_.insert(ring_.begin(), kept.begin(), kept.end());  // waits for the planner
  return false;
}

bool FakeGrbl::execute(const std::string& line) {
  const auto words = wordsOf(line);
  if (words.empty()) {
    say("ok");
    return true;
  }
  if (words.front().letter == '$') return executeSystem(line);
  if (alarm_) {
    say("error:9");
    return true;
  }
  const auto has = [&](char letter, double value) {
    return std::any_of(words.begin(), words.end(),
                       [&](const Word& w) { return w.letter == letter && w.value == value; });
  };
  const bool sync = has('G', 4) || has('M', 3) || has('M', 4) || has('M', 5);
  const bool axes = std::any_of(words.begin(), words.end(), [](const Word& w) {
    return w.letter == 'X' || w.letter == 'Y' || w.letter == 'Z';
  });
  if (!checkMode_ && sync && !planner_.empty()) {
    syncWaiting_ = true;
    return false;
  }
  if (!checkMode_ && axes && planner_.size() >= kPlannerBlocks) return false;

  // Waiting lines returned above this point, so a line retried on many ticks is counted once and
  // its fault strikes once. The count outlives restart().
  const std::size_t number = ++gcodeLines_;
  // The line still runs and lands in taken_; say() swallows its answer.
  if (faults_.disconnectAfterLine == number) disconnected_ = true;
  if (faults_.silentAfterLine == number) silent_ = true;
  if (faults_.restartAtLine == number) {
    restart(false);
    return true;
  }
  if (faults_.alarmAtLine == number) {
    raiseAlarm(faults_.alarmCode);
    return true;
  }
  if (faults_.errorAtLine == number) {
    say("error:" + std::to_string(faults_.errorCode));
    return true;
  }
  for (const auto& word : words) {
    if (word.letter == 'G' && (word.value == 0 || word.value == 1)) {
      motionMode_ = static_cast<int>(word.value);
    }
    if (word.letter == 'F') feedSet_ = true;
  }
  if (axes && motionMode_ == 1 && !feedSet_) {
    say("error:22");
    return true;
  }
  if (!checkMode_) taken_.push_back(line);
  if (!checkMode_ && axes) {
    for (const auto& word : words) {
      if (word.letter >= 'X' && word.letter <= 'Z') target_[word.letter - 'X'] = word.value;
    }
    planner_.push_back(target_);
    if (moved_) starved_ += emptyRun_;
    moved_ = true;
    emptyRun_ = 0;
  }
  if (!checkMode_ && has('G', 4)) {
    const auto dwell =
        std::find_if(words.begin(), words.end(), [](const Word& w) { return w.letter == 'P'; });
    // P is in seconds: P0.5 waits 500 ms. Without P, or below one millisecond, the line is
    // answered at once.
    const auto ms = dwell == words.end() ? 0 : static_cast<long>(dwell->value * 1000);
    if (ms > 0) {
      dwellLeft_ = std::chrono::milliseconds(ms);
      return true;  // answered when the dwell is over
    }
  }
  say("ok");
  return true;
}

bool FakeGrbl::executeSystem(const std::string& line) {
  const bool idle = planner_.empty() && !holding_ && dwellLeft_.count() == 0;
  if (line == "$C") {
    if (checkMode_) {
      say("[MSG:Disabled]");
      say("ok");
      // Leaving check mode restarts the board, which greets again; the ok goes out first.
      restart(false);
    } else if (!idle || alarm_) {
      say("error:8");
    } else {
      checkMode_ = true;
      say("[MSG:Enabled]");
      say("ok");
    }
  } else if (line == "$X") {
    if (alarm_) say("[MSG:Caution: Unlocked]");
    alarm_ = false;
    say("ok");
  } else if (line == "$H") {
    alarm_ = false;
    homingLeft_ = kHomingTime;  // answered when homing is over
  } else if (line.find('=') != std::string::npos && !idle) {
    say("error:8");
  } else {
    say("ok");
  }
  return true;
}

// Lines still in the ring are lost unanswered, and takeLine() takes nothing more until a reset.
// That reset leaves alarm_ set, so $X or $H must follow.
void FakeGrbl::raiseAlarm(int code) {
  say("ALARM:" + std::to_string(code));
  alarms_.push_back(code);
  alarm_ = true;
  ring_.clear();
  planner_.clear();
  holding_ = false;
  say("[MSG:Reset to continue]");
  awaitingReset_ = true;
}

void FakeGrbl::restart(bool byReset) {
  // Must come before the planner and the hold are cleared, since moving() reads them.
  if (byReset && moving()) {
    say("ALARM:3");
    alarms_.push_back(3);
    alarm_ = true;
  }
  ++resets_;
  ring_.clear();
  planner_.clear();
  holding_ = false;
  holdDecelerating_ = 0;
  dwellLeft_ = homingLeft_ = {};
  checkMode_ = false;
  awaitingReset_ = false;
  statusWanted_ = false;
  moved_ = false;
  emptyRun_ = 0;
  if (!byReset) alarm_ = false;  // a board that restarts by itself forgets its alarm
  greet();
}

void FakeGrbl::greet() {
  say(kGreeting);
  if (alarm_) say("[MSG:'$H'|'$X' to unlock]");
}

void FakeGrbl::say(std::string_view line) {
  if (silent_ || disconnected_) return;
  if (line == "ok" || line.substr(0, 6) == "error:") ++answers_;
  output_ += line;
  output_ += "\r\n";
}

void FakeGrbl::report() {
  statusWanted_ = false;
  char text[160];
  std::snprintf(text, sizeof text, "<%s|MPos:%.3f,%.3f,%.3f|FS:%d,0|Ov:%d,100,100>",
                state().c_str(), position_[0], position_[1], position_[2],
                planner_.empty() ? 0 : 1000, feedOverride_);
  say(text);
}

}  // namespace sender::testing
