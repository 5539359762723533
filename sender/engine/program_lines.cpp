/*
 * Turns a G-code file's bytes into the checked, numbered lines that go to the controller, and
 * marks which of them move the pen. prepareProgram() cuts the bytes at line ends, has lineFault()
 * check each line that is not empty, and sets the pen marks with holdsCode(). The functions share
 * no state, and one refused line refuses the whole program.
 */
#include "sender/engine/program_lines.h"

#include <algorithm>
#include <cctype>

namespace sender {

namespace {

bool isBlank(char byte) { return byte == ' ' || byte == '\t'; }

// holdsCode() passes both the line and the wanted code through this, so "g0 z4" and "G0  Z4 " both
// compare as "G0Z4".
std::string compact(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    if (isBlank(byte)) continue;
    result += (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
  }
  return result;
}

// The characters the controller keeps of a line: no blanks, no "(...)" or ";..." comments.
std::size_t keptCharacters(std::string_view line) {
  std::size_t kept = 0;
  bool inParentheses = false;
  for (const char byte : line) {
    // A semicolon inside parentheses belongs to that comment: "(a;b)X1" still counts 2 characters.
    if (byte == ';' && !inParentheses) break;
    if (byte == '(') inParentheses = true;
    if (!inParentheses && !isBlank(byte)) ++kept;
    if (byte == ')') inParentheses = false;
  }
  return kept;
}

}  // namespace

std::optional<std::string> lineFault(std::string_view line, const LineLimits& limits) {
  for (const char byte : line) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '?' || byte == '!' || byte == '~' || (code < 0x20 && byte != '\t') ||
        code >= 0x7f) {
      return "the byte " + std::to_string(code) +
             " would reach the controller as a real-time command or noise";
    }
  }
  if (keptCharacters(line) > limits.keptCharacters) {
    return "the line is longer than the controller's " + std::to_string(limits.keptCharacters) +
           " characters";
  }
  // The 1 is for the line end sent after the text: with a limit of 127, a line of 126 bytes passes
  // and one of 127 does not.
  if (line.size() + 1 > limits.receiveBuffer) {
    return "the line with its end does not fit the controller's " +
           std::to_string(limits.receiveBuffer) + "-byte receive buffer";
  }
  return {};
}

std::optional<Program> prepareProgram(std::string name, std::string_view bytes,
                                      const PenCodeTexts& penCodes, const LineLimits& limits,
                                      std::string& error) {
  Program program{std::move(name), {}};
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    // CR LF is stepped over as one end, so it does not count as an extra line. After a last line
    // without an end, start passes the size and the loop stops.
    start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) continue;
    if (const auto fault = lineFault(text, limits)) {
      error = program.name + ":" + std::to_string(lineNumber) + ": " + *fault;
      return {};
    }
    program.lines.push_back({std::string(text), lineNumber, holdsCode(text, penCodes.penUp),
                             holdsCode(text, penCodes.penDown)});
  }
  return program;
}

bool holdsCode(std::string_view line, std::string_view code) {
  const std::string wanted = compact(code);
  // An empty text would be found in every line, so it is answered before the search.
  if (wanted.empty()) return false;
  const std::string words = compact(line);
  // "Z1" is not in "Z10" or "Z1.5": a number goes on to its end.
  const auto continuesNumber = [&](std::size_t after) {
    return after < words.size() &&
           (std::isdigit(static_cast<unsigned char>(words[after])) != 0 || words[after] == '.');
  };
  // A match that runs on into a longer number is passed over and the search continues: "Z10 Z1"
  // holds "Z1" by its second word.
  for (auto at = words.find(wanted); at != std::string::npos; at = words.find(wanted, at + 1)) {
    if (!continuesNumber(at + wanted.size())) return true;
  }
  return false;
}

bool isSystemCommand(std::string_view line) {
  const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
  return first != line.end() && *first == '$';
}

}  // namespace sender
