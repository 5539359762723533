#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sender {

// One line the controller sent, by what it means to a sender.
struct Answer {
  enum class Kind {
    Ok,          // "ok": the oldest line not yet answered was taken
    Error,       // "error:N": the oldest line not yet answered was refused
    Alarm,       // "ALARM:N": the machine is locked until unlocked or homed
    Status,      // "<Idle|MPos:...>": the answer to a status request
    Message,     // "[MSG:...]"
    GcodeState,  // "[GC:...]": the parser's modal state
    Feedback,    // any other "[...]" line (version, offsets, probe, echo)
    Banner,      // "Grbl 1.1h ['$' for help]": the controller has just (re)started
    Other,       // a setting line such as "$0=10", help text or noise
  };
  Kind kind = Kind::Other;
  std::string line;  // the whole line, without its line end
  int code = 0;      // N of "error:N" and "ALARM:N"; 0 when the line gives none
  std::string text;  // the inside of a bracketed line; the version of a banner
};

Answer classifyAnswer(std::string_view line);

// Cuts the controller's byte stream into lines: CR and LF each end one, empty lines are dropped,
// and a line not yet ended stays until more bytes come.
class AnswerReader {
 public:
  std::vector<std::string> feed(std::string_view bytes);

 private:
  std::string pending_;
};

// A status report: "<State[:sub]|MPos:x,y,z|FS:feed,speed|Ov:f,r,s|WCO:...>".
struct MachineStatus {
  std::string state;  // "Idle", "Run", "Hold", "Jog", "Alarm", "Door", "Check", "Home", "Sleep"
  int subState = -1;  // "Hold:0" (hold complete) gives 0; -1 when the report has none
  std::vector<double> machinePosition;  // MPos, or WPos plus a known WCO
  std::vector<double> workPosition;     // WPos, or MPos less a known WCO
  std::optional<double> feed;           // FS or F
  std::optional<int> feedOverride;      // the first value of Ov, in percent
};

// The report of a status line; nothing when it is not one. workOffset is the last WCO seen and is
// updated when the report holds one.
std::optional<MachineStatus> parseStatus(std::string_view line, std::vector<double>& workOffset);

}  // namespace sender
