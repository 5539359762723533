#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sender {

// What the controller can take in one line: Grbl keeps at most 79 characters of a line (its
// 80-byte line buffer ends with a zero), not counting blanks and comments, and a line with its
// line end must fit into the 128-byte receive buffer, of which 127 bytes can be filled.
struct LineLimits {
  std::size_t keptCharacters = 79;
  std::size_t receiveBuffer = 127;
};

// One line of a program as it goes to the controller.
struct ProgramLine {
  std::string text;            // without blanks at its end and without a line end
  std::size_t lineNumber = 0;  // in its file, from 1
  bool raisesPen = false;      // holds the pen-up code
  bool lowersPen = false;      // holds the pen-down code
};

// A program file made ready to send: its lines that are not empty.
struct Program {
  std::string name;
  std::vector<ProgramLine> lines;
};

// The pen codes that tell where in a program the pen goes up or down (so that a pause can wait
// for the pen to be up); empty codes are never found.
struct PenCodeTexts {
  std::string penUp;
  std::string penDown;
};

// Why a line cannot be sent, or nothing when it can: too long for the controller, or holding a
// byte the controller takes as a real-time command ('?', '!', '~', control and bytes above 127).
std::optional<std::string> lineFault(std::string_view line, const LineLimits& limits);

// A file's bytes as program lines: CR LF, LF and a lone CR each end a line, trailing blanks are
// cut, empty lines are left out. Fails (with "NAME:LINE: reason" in error) at the first line
// that cannot be sent.
std::optional<Program> prepareProgram(std::string name, std::string_view bytes,
                                      const PenCodeTexts& penCodes, const LineLimits& limits,
                                      std::string& error);

// The code as a line holds it once blanks are taken out and letters are made capitals, so that
// "G0  Z4 " holds "z4".
bool holdsCode(std::string_view line, std::string_view code);

// A settings or system command ("$..."): sent only when nothing else is waiting for its answer,
// and nothing follows until it is answered, since the controller may stop reading while it
// writes its settings memory.
bool isSystemCommand(std::string_view line);

}  // namespace sender
