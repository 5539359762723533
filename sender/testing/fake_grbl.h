#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sender::testing {

// Faults a test makes the fake controller show.
struct BoardFaults {
  // The n-th G-code line (from 1, counting since the start) is refused with error:code.
  std::optional<std::size_t> errorAtLine;
  int errorCode = 20;
  // The n-th G-code line raises ALARM:code instead of being taken.
  std::optional<std::size_t> alarmAtLine;
  int alarmCode = 1;
  // After the n-th G-code line the board restarts by itself (a power dip).
  std::optional<std::size_t> restartAtLine;
  // After the n-th G-code line the board says nothing more.
  std::optional<std::size_t> silentAfterLine;
  // After the n-th G-code line the link goes away (the port wrapper acts on disconnected()).
  std::optional<std::size_t> disconnectAfterLine;
  // Bytes the board sends before its greeting, as a board's boot loader may.
  std::string noise;
  // The board greets only after a reset, not when the port is opened.
  bool greetsOnlyAfterReset = false;
  // Nothing answers on the port at all.
  bool mute = false;
  // The board starts locked in alarm, as with homing enabled.
  bool startsInAlarm = false;
};

// A model of a Grbl 1.1 controller for tests, in plain bytes and virtual time: the 128-byte
// receive ring (127 bytes usable) that drops what does not fit and counts it, CR and LF each
// ending a line, the real-time bytes, a planner of 15 blocks run at a set pace, G4/M3/M5 waiting
// for an empty planner, the check mode, status reports, the greeting after every reset, ALARM:3
// for a reset during motion, and faults to inject.
class FakeGrbl {
 public:
  using Faults = BoardFaults;

  explicit FakeGrbl(std::chrono::milliseconds blockTime = std::chrono::milliseconds(1),
                    Faults faults = {});

  // Bytes from the sender.
  void receive(std::string_view bytes);
  // Runs the board for this long.
  void advance(std::chrono::milliseconds duration);
  // What the board has sent since the last call.
  std::string takeOutput();

  bool disconnected() const { return disconnected_; }
  // Bytes lost because the receive ring was full; a correct sender never causes any.
  std::size_t droppedBytes() const { return dropped_; }
  std::size_t mostBytesBuffered() const { return mostBuffered_; }
  // The G-code lines the board took to run (not those refused, thrown away by a reset or read
  // in check mode).
  const std::vector<std::string>& takenLines() const { return taken_; }
  std::size_t answersSent() const { return answers_; }
  std::size_t resets() const { return resets_; }
  std::vector<int> alarmsRaised() const { return alarms_; }
  std::size_t plannerBlocks() const { return planner_.size(); }
  // Milliseconds the planner stood empty between two moves while nothing made it wait (no
  // dwell, no G4/M3/M5 waiting for it to empty, no hold): time a sender failed to keep it fed.
  std::size_t starvedMilliseconds() const { return starved_; }
  std::size_t bufferedBytes() const { return ring_.size(); }
  // As a status report names it: "Idle", "Run", "Hold:0", "Hold:1", "Alarm", "Check", "Home".
  std::string state() const;

  static constexpr std::size_t kReceiveRing = 128;
  static constexpr std::size_t kPlannerBlocks = 15;

 private:
  void tick();
  bool moving() const;
  void raiseAlarm(int code);
  void greet();
  bool takeLine();
  bool execute(const std::string& line);  // false: the line must wait
  bool executeSystem(const std::string& line);
  void restart(bool byReset);
  void say(std::string_view line);
  void report();

  // Constant after construction.
  const std::chrono::milliseconds blockTime_;
  const Faults faults_;

  // State.
  std::deque<char> ring_;
  std::string output_;
  bool alarm_ = false;
  bool awaitingReset_ = false;  // an alarm that takes nothing until a reset
  bool checkMode_ = false;
  bool holding_ = false;
  int holdDecelerating_ = 0;  // ms left until the hold is complete
  std::deque<std::vector<double>> planner_;
  std::chrono::milliseconds blockDone_{0};
  std::chrono::milliseconds dwellLeft_{0};
  std::chrono::milliseconds homingLeft_{0};
  std::vector<double> position_{0, 0, 0};
  std::vector<double> target_{0, 0, 0};
  bool feedSet_ = false;
  int motionMode_ = 0;
  bool statusWanted_ = false;
  bool silent_ = false;
  bool disconnected_ = false;
  int feedOverride_ = 100;
  std::size_t gcodeLines_ = 0;
  std::size_t dropped_ = 0;
  std::size_t mostBuffered_ = 0;
  std::size_t answers_ = 0;
  std::size_t resets_ = 0;
  std::size_t starved_ = 0;
  std::size_t emptyRun_ = 0;  // ms empty since the last move, not yet counted
  bool moved_ = false;        // a move has been planned since the start
  bool syncWaiting_ = false;  // a line waits for the planner to empty
  std::vector<std::string> taken_;
  std::vector<int> alarms_;
};

}  // namespace sender::testing
