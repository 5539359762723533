#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sender::testing {

// A pseudo-terminal pair in place of a USB serial cable: the program under test opens
// portPath() as its port, the fake controller reads and writes the other end.
class PseudoTerminal {
 public:
  PseudoTerminal();  // throws std::runtime_error when the system has none to give
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& portPath() const { return portPath_; }
  int controllerSide() const { return master_; }
  // What the program wrote, without waiting; nothing once the program's end is closed.
  std::optional<std::string> read();
  // Waits up to timeoutMs for the program's bytes; what came (possibly nothing).
  std::string readWaiting(int timeoutMs);
  void write(std::string_view bytes);
  // The cable is pulled: the program's end reads end of file from now on.
  void unplug();
  // Lets the program's side alone hold the port, so that its closing is seen by read().
  void releasePortSide();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string portPath_;
};

}  // namespace sender::testing
