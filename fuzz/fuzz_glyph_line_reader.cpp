// The glyph code reader, both variants, against a model of the token rules: coordinates from
// the first five space-separated tokens, the pen from the whole command, one pen step per
// command (none for a writer command without a space), the scale asked once per coordinate.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_line_reader.h"
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

// Commands after this many are not read.
constexpr std::size_t kMaxCommands = 64;
// Differs from 1 so that a forgotten multiplication shows: "X3" must give 7.5.
constexpr double kScale = 2.5;

// The counts only grow; the effect of one command is the difference from a copy taken before it.
struct CountingListener : core::GlyphReaderListener {
  void xUpdated() override { ++xUpdates; }
  void yUpdated() override { ++yUpdates; }
  void travelTo() override { ++travels; }
  void drawTo() override { ++draws; }
  int xUpdates = 0;
  int yUpdates = 0;
  int travels = 0;
  int draws = 0;
};

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The word must be given in lower case, because only the text is folded.
bool containsFolded(std::string_view text, std::string_view word) {
  return lowerAscii(text).find(word) != std::string::npos;
}

// The first five tokens at spaces, empty ones past the end of the command.
std::vector<std::string> firstFiveTokens(std::string_view command) {
  std::vector<std::string> tokens(1);
  for (char c : command) {
    if (c == ' ') {
      // Stops at the space that would open a sixth token. Empty tokens count, so "G1  X5" with two
      // spaces gives "G1", "" and "X5".
      if (tokens.size() == 5) break;
      tokens.emplace_back();
    } else {
      tokens.back() += c;
    }
  }
  tokens.resize(5);
  return tokens;
}

// Removes just the exact letter, repeated ones too and from both ends: "XX5X" becomes "5". A
// lower-case "x" stays in the text handed to the number parser.
std::string stripLetter(std::string_view token, char letter) {
  while (!token.empty() && token.front() == letter) token.remove_prefix(1);
  while (!token.empty() && token.back() == letter) token.remove_suffix(1);
  return std::string(token);
}

// Comparing bytes is stricter than ==: it separates 0 from -0 and accepts a NaN that has the same
// bits.
bool sameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What one reader must do with one command, given its state before.
struct Expected {
  double x = 0;
  double y = 0;
  core::PenState pen = core::PenState::Raised;
  int xUpdates = 0;
  int yUpdates = 0;
  int scaleCalls = 0;
  bool penStep = false;
};

Expected expectedRead(std::string_view command, core::ReaderVariant variant, double x, double y,
                      core::PenState pen) {
  Expected e{x, y, pen};
  const bool hasSpace = command.find(' ') != std::string_view::npos;
  // The pen is left alone as well, so a bare "Z0" changes nothing for the writer but lowers the
  // pen for the editor.
  if (!hasSpace && variant == core::ReaderVariant::Writer) return e;
  if (hasSpace) {
    for (const std::string& token : firstFiveTokens(command)) {
      // Tokens are taken in order and the last one wins: "X1 X2" makes two updates and two scale
      // calls and ends at 2 * 2.5 = 5. A token holding both letters counts for both axes.
      if (containsFolded(token, "x")) {
        e.x = core::parseReal(stripLetter(token, 'X')) * kScale;
        ++e.xUpdates;
        ++e.scaleCalls;
      }
      if (containsFolded(token, "y")) {
        e.y = core::parseReal(stripLetter(token, 'Y')) * kScale;
        ++e.yUpdates;
        ++e.scaleCalls;
      }
    }
  }
  // The editor still moves its coordinates and asks for the scale, but reports no updates to the
  // listener.
  if (variant == core::ReaderVariant::Editor) e.xUpdates = e.yUpdates = 0;
  if (containsFolded(command, "z4")) e.pen = core::PenState::Raised;
  // Tested after "z4", so a command holding both leaves the pen lowered. Both are plain substring
  // searches, so "Z45" raises the pen too.
  if (containsFolded(command, "z0")) e.pen = core::PenState::Lowered;
  e.penStep = true;
  return e;
}

void readAll(const std::vector<std::string_view>& commands, core::ReaderVariant variant) {
  CountingListener listener;
  int scaleCalls = 0;
  core::GlyphLineReader reader(
      variant,
      [&scaleCalls] {
        ++scaleCalls;
        return kScale;
      },
      listener);
  for (std::string_view command : commands) {
    // Has to be worked out before readLine, since it starts from the reader's present point and
    // pen. Each command is thus judged alone, with the reader's own state as the starting point.
    const Expected e =
        expectedRead(command, variant, reader.currentX(), reader.currentY(), reader.penState());
    const CountingListener before = listener;
    const int scaleCallsBefore = scaleCalls;
    reader.readLine(command);

    fuzz::check(reader.lastLine() == command, "the last command is kept", command);
    fuzz::check(sameReal(reader.currentX(), e.x), "current X", command);
    fuzz::check(sameReal(reader.currentY(), e.y), "current Y", command);
    fuzz::check(reader.penState() == e.pen, "pen state", command);
    fuzz::check(listener.xUpdates - before.xUpdates == e.xUpdates, "xUpdated count", command);
    fuzz::check(listener.yUpdates - before.yUpdates == e.yUpdates, "yUpdated count", command);
    fuzz::check(scaleCalls - scaleCallsBefore == e.scaleCalls,
                "the scale is asked once per coordinate", command);
    const int travels = listener.travels - before.travels;
    const int draws = listener.draws - before.draws;
    if (!e.penStep) {
      fuzz::check(travels == 0 && draws == 0, "no pen step for a writer command without a space",
                  command);
    } else {
      const bool raised = e.pen == core::PenState::Raised;
      // Exactly one of the two callbacks is due, even when the command changed neither the pen nor
      // a coordinate.
      fuzz::check(travels == (raised ? 1 : 0) && draws == (raised ? 0 : 1),
                  "one pen step that follows the pen state", command);
    }
  }
}

}  // namespace

// The input is a glyph line: commands separated by "|", every one read (empty ones too).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line = fuzz::asText(data, size);
  std::vector<std::string_view> commands;
  while (commands.size() < kMaxCommands) {
    const std::size_t bar = line.find('|');
    // Without a bar, substr takes the rest of the line. Empty input therefore gives one empty
    // command, and a final bar adds an empty one at the end.
    commands.push_back(line.substr(0, bar));
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }
  readAll(commands, core::ReaderVariant::Writer);
  // Each call builds its own reader, so the editor does not start from the point and pen the
  // writer ended with.
  readAll(commands, core::ReaderVariant::Editor);
  return 0;
}
