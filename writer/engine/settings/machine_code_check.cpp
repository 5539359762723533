/*
 * Checks the typed machine codes in two grades. machineCodesRefusal() returns one message for a
 * blank pen code, while machineCodesWarnings() collects up to three, on feed, bytes and line
 * length. The warnings do not repeat the blank test, so a caller that wants both results makes
 * both calls.
 */
#include "writer/engine/settings/machine_code_check.h"

#include <algorithm>
#include <cctype>

namespace writer {

namespace {

// The longest line a pen code goes into: "G1  X123456.123456 Y123456.123456 " and the code.
constexpr std::size_t kCoordinatesRoom = 36;
constexpr std::size_t kLinuxCncLine = 255;
constexpr std::size_t kGrblLine = 80;

// The views point into the caller's text, which must outlive them. A break at the end adds no
// empty line: "M5", LF, "M2", LF gives two lines.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// An F word outside a comment: "F" followed by a number.
bool setsFeed(std::string_view text) {
  bool inComment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    // A semicolon inside parentheses is plain comment text; outside them it hides the rest of its
    // line, so "; F100" sets no feed.
    if (byte == ';' && !inComment) {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (byte == '(') inComment = true;
    if (byte == ')') inComment = false;
    if (inComment || (byte != 'F' && byte != 'f')) continue;
    // Spaces may stand between the letter and its number, so "F 500" counts.
    std::size_t next = i + 1;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next < text.size() &&
        (std::isdigit(static_cast<unsigned char>(text[next])) != 0 || text[next] == '.')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> machineCodesRefusal(const MachineCodes& codes) {
  // all_of is true for an empty string, so no characters and spaces alone are both blank.
  const auto blank = [](const std::string& code) {
    return std::all_of(code.begin(), code.end(), [](char byte) { return byte == ' '; });
  };
  if (blank(codes.penDown)) {
    return "Код опускания пера пуст: перо не опустится.\r\n"
           "The pen-down code is empty: the pen would never go down.";
  }
  if (blank(codes.penUp)) {
    return "Код поднятия пера пуст: перо не поднимется.\r\n"
           "The pen-up code is empty: the pen would never go up.";
  }
  return std::nullopt;
}

std::vector<std::string> machineCodesWarnings(const MachineCodes& codes) {
  std::vector<std::string> warnings;
  // The LF between the texts ends a semicolon comment closing one of them, which would otherwise
  // hide an F in the next.
  const std::string all =
      codes.header + "\n" + codes.penDown + "\n" + codes.penUp + "\n" + codes.footer;
  if (!setsFeed(all)) {
    warnings.push_back(
        "Нигде не задана подача F: Grbl отвергнет каждый G1 (error:22).\r\n"
        "No feed rate (F) is set anywhere: Grbl refuses every G1 with error:22.");
  }
  const auto outside = std::find_if(all.begin(), all.end(), [](char byte) {
    // A Windows-1251 letter may be negative as a plain char; the cast makes 0xd6 compare as 214.
    const auto code = static_cast<unsigned char>(byte);
    return byte != '\n' && (code < 0x20 || code >= 0x7f);
  });
  if (outside != all.end()) {
    warnings.push_back("Байт " + std::to_string(static_cast<unsigned char>(*outside)) +
                       " вне печатных знаков ASCII: LinuxCNC остановится (Bad character).\r\n"
                       "The byte " +
                       std::to_string(static_cast<unsigned char>(*outside)) +
                       " is not printable ASCII: LinuxCNC stops at it (\"Bad character\").");
  }
  // A pen code shares its line with the coordinates: 55 characters count as 91, over Grbl's 80 but
  // within LinuxCNC's 255.
  std::size_t longest = std::max(codes.penDown.size(), codes.penUp.size()) + kCoordinatesRoom;
  for (const std::string* text : {&codes.header, &codes.footer}) {
    for (const auto line : linesOf(*text)) longest = std::max(longest, line.size());
  }
  // The larger limit is tested first and only one length message is given, although a line of 300
  // exceeds both.
  if (longest > kLinuxCncLine) {
    warnings.push_back("Строка длиннее " + std::to_string(kLinuxCncLine) +
                       " знаков: LinuxCNC её не примет.\r\nA line is longer than " +
                       std::to_string(kLinuxCncLine) + " characters: LinuxCNC refuses it.");
  } else if (longest > kGrblLine) {
    warnings.push_back("Строка может быть длиннее " + std::to_string(kGrblLine) +
                       " знаков: Grbl её не примет.\r\nA line may be longer than " +
                       std::to_string(kGrblLine) + " characters: Grbl refuses it.");
  }
  return warnings;
}

}  // namespace writer
