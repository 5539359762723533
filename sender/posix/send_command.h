#pragma once

#include <csignal>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "sender/engine/program_lines.h"

namespace sender {

// penscribe --send PORT [--baud N] [--check] FILE.nc...
struct SendRequest {
  std::string port;
  int baud = 115200;
  bool check = false;  // the controller's check mode: nothing moves, every refused line is listed
  std::vector<std::string> files;
};

// The exit statuses of a send.
enum SendStatus {
  kSendDone = 0,
  kSendRefusedLine = 1,  // error:N (also a file that cannot be read or a line that cannot go)
  kSendAlarm = 2,
  kSendNoController = 3,  // none answered, or the connection was lost
  kSendWrongUsage = 4,
  kSendInterrupted = 130,
};

// The request in args (the command line after the program name; "--home DIR" is skipped);
// nothing, with the reason in error, for a wrong one.
std::optional<SendRequest> parseSendRequest(const std::vector<std::string>& args,
                                            std::string& error);

struct SendStreams {
  std::ostream& err;
  bool errIsTerminal = false;  // a progress line is kept on err
  int input = -1;              // a terminal to answer "put in the next sheet" on, or -1
};

// Sends the files in order through the port and returns a SendStatus. Refused lines are named
// on err as "FILE:LINE: error:22 text: the line". The first interrupt (SIGINT sets interrupted)
// stops as the Stop button does; a second one leaves at once.
int runSend(const SendRequest& request, const PenCodeTexts& penCodes, SendStreams streams,
            const volatile std::sig_atomic_t& interrupted);

std::string sendUsage();

}  // namespace sender
