// fake-grbl: the fake controller on a pseudo-terminal in real time, for trying the sender without
// a machine (a test helper; not installed).
//   fake-grbl [FAULTS] -- COMMAND ...   runs COMMAND with the word PORT replaced by the port's
//                                       path; exits with its status, or 100 when the board lost
//                                       bytes to a full receive buffer
//   fake-grbl [FAULTS] --serve LINK     makes LINK point at the port and runs until killed
// FAULTS: --pace MS (a planner block's time, 1), --error-at N[:CODE], --alarm-at N[:CODE],
// --restart-at N, --silent-after N, --disconnect-after N, --greet-after-reset, --start-in-alarm,
// --mute (nothing answers),
// --interrupt-after N (sends SIGINT to COMMAND after the board took N lines).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sender/testing/fake_grbl.h"
#include "sender/testing/pseudo_terminal.h"

namespace {

using sender::testing::FakeGrbl;
using sender::testing::PseudoTerminal;

volatile sig_atomic_t stopServing = 0;
void onTerminate(int /*signal*/) { stopServing = 1; }

// "N" or "N:CODE".
void numberAndCode(const std::string& text, std::optional<std::size_t>& number, int& code) {
  number = std::stoul(text);
  const auto colon = text.find(':');
  if (colon != std::string::npos) code = std::stoi(text.substr(colon + 1));
}

int usage() {
  std::fprintf(stderr, "usage: fake-grbl [FAULTS] -- COMMAND ... | --serve LINK\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  FakeGrbl::Faults faults;
  long pace = 1;
  std::optional<std::size_t> interruptAfter;
  std::string serveLink;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (option == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    }
    if (option == "--greet-after-reset") {
      faults.greetsOnlyAfterReset = true;
    } else if (option == "--mute") {
      faults.mute = true;
    } else if (option == "--start-in-alarm") {
      faults.startsInAlarm = true;
    } else if (value.empty()) {
      return usage();
    } else {
      ++i;
      if (option == "--pace")
        pace = std::stol(value);
      else if (option == "--error-at")
        numberAndCode(value, faults.errorAtLine, faults.errorCode);
      else if (option == "--alarm-at")
        numberAndCode(value, faults.alarmAtLine, faults.alarmCode);
      else if (option == "--restart-at")
        faults.restartAtLine = std::stoul(value);
      else if (option == "--silent-after")
        faults.silentAfterLine = std::stoul(value);
      else if (option == "--disconnect-after")
        faults.disconnectAfterLine = std::stoul(value);
      else if (option == "--interrupt-after")
        interruptAfter = std::stoul(value);
      else if (option == "--serve")
        serveLink = value;
      else
        return usage();
    }
  }
  if (command.empty() == serveLink.empty()) return usage();

  PseudoTerminal pty;
  FakeGrbl board(std::chrono::milliseconds(pace), faults);
  pid_t child = -1;
  if (!serveLink.empty()) {
    std::filesystem::remove(serveLink);
    std::filesystem::create_symlink(pty.portPath(), serveLink);
    ::signal(SIGTERM, onTerminate);
    ::signal(SIGINT, onTerminate);
  } else {
    for (auto& word : command) {
      if (word == "PORT") word = pty.portPath();
    }
    child = ::fork();
    if (child == 0) {
      std::vector<char*> args;
      args.reserve(command.size() + 1);
      for (auto& word : command) args.push_back(word.data());
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      std::perror("fake-grbl: cannot run the command");
      ::_exit(127);
    }
  }

  int status = 0;
  bool interrupted = false;
  bool unplugged = false;
  auto last = std::chrono::steady_clock::now();
  while (!stopServing) {
    pollfd wait{pty.controllerSide(), POLLIN, 0};
    ::poll(&wait, 1, 1);
    if (const auto bytes = pty.read()) board.receive(*bytes);
    const auto now = std::chrono::steady_clock::now();
    board.advance(std::chrono::duration_cast<std::chrono::milliseconds>(now - last));
    last = now - (now - last) % std::chrono::milliseconds(1);
    pty.write(board.takeOutput());
    if (board.disconnected() && !unplugged) {
      pty.unplug();
      unplugged = true;
    }
    if (interruptAfter && !interrupted && board.takenLines().size() >= *interruptAfter) {
      ::kill(child, SIGINT);
      interrupted = true;
    }
    if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) break;
  }
  std::fprintf(stderr,
               "fake-grbl: took %zu lines, dropped %zu bytes, %zu alarms, state %s, planner "
               "starved %zu ms\n",
               board.takenLines().size(), board.droppedBytes(), board.alarmsRaised().size(),
               board.state().c_str(), board.starvedMilliseconds());
  if (!serveLink.empty()) std::filesystem::remove(serveLink);
  if (board.droppedBytes() > 0) return 100;
  if (child < 0) return 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
