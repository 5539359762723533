// The two ways of evaluating glyph commands give the same run byte for byte: the commands parsed
// once per font with the settings read as numbers, and the plain way from each command's text.
// Random fonts with odd commands, settings typed as texts, line breaks and paging; the parsed way
// also without a picture, as the batch runs it.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using Random = std::mt19937;

template <typename T, std::size_t N>
const T& pick(Random& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

std::string number(Random& random) {
  static const char* const kNumbers[] = {"0",   "2",     "12.5",  "-3", "1e1",  "0.333",
                                         "7,5", "1.2.3", "",      ".5", "2e-1", "x-4",
                                         "265", "14.7",  "1e400", "40", "-0"};
  return pick(random, kNumbers);
}

// A command in the glyph code's own forms, or one of the odd ones a hand-edited font may hold.
std::string command(Random& random) {
  switch (std::uniform_int_distribution<int>(0, 15)(random)) {
    case 0:
    case 1:
      return "G0 X" + number(random) + " Y" + number(random) + " Z4";
    case 2:
    case 3:
      return "G1 X" + number(random) + " Y" + number(random);
    case 4:
      return "G1 Z0";
    case 5:
      return "G0 Z4";
    case 6:
      return "g1 x" + number(random) + " y" + number(random);
    case 7:
      return "G1 XY" + number(random);
    case 8:
      return "G1 X" + number(random) + " Y" + number(random) + " Z0 F100 Z4";
    case 9:
      return "M5 S0";
    case 10:
      return "  G1 Y" + number(random);
    case 11:
      return "G1 Z40 X" + number(random);
    case 12:
      return "Z4 Z0";
    case 13:
      return "G\x01%1 X" + number(random);
    case 14:
      return "G1";
    default:
      return "G1 Z0.5 YX" + number(random) + " ";
  }
}

std::string glyph(Random& random) {
  std::string line;
  const int commands = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < commands; ++i) line += command(random) + "|";
  const int ending = std::uniform_int_distribution<int>(0, 9)(random);
  if (ending == 0 && !line.empty()) line.pop_back();  // the last command without its bar
  if (ending == 1) line += "|G1 X1 Y1|";              // an empty command ends the walk early
  return line;
}

const char kLetters[] = "abcdefgh \xE0\xE1";

std::string font(Random& random) {
  std::vector<std::pair<int, std::string>> glyphs;
  for (const char letter : std::string(kLetters)) {
    glyphs.emplace_back(static_cast<unsigned char>(letter), glyph(random));
  }
  glyphs.emplace_back(10, glyph(random));
  glyphs.emplace_back(13, glyph(random));
  return testing::fontText(glyphs);
}

std::string settings(Random& random) {
  static const char* const kSizes[] = {"1", "2", "0.5", "1e1", ",5", "1,5", "", "x", "3e-1"};
  static const char* const kIntervals[] = {"20", "10", "1e1", "", ",5", "abc", "0", "-5", "45"};
  static const char* const kFields[] = {"35", "1e1", ",5", "", "100", "-10"};
  static const char* const kWidths[] = {"300", "100", "50.5", "", "1e2", "1e", "0"};
  static const char* const kHeights[] = {"400", "100", "60", "1e2", "", "30.25"};
  static const char* const kPenCodes[] = {"Z1", "", "M3 S%1", "Z%%", "Z4", "\x01Z"};
  static const char* const kFlags[] = {"0", "0", "1"};
  return std::string("[params]\r\nsh=") + pick(random, kSizes) +
         "\r\nms-int=" + pick(random, kIntervals) + "\r\notstup=" + pick(random, kFields) +
         "\r\nx=" + pick(random, kWidths) + "\r\ny=" + pick(random, kHeights) +
         "\r\nkod-opus=" + pick(random, kPenCodes) + "\r\nkod-pod=" + pick(random, kPenCodes) +
         "\r\nflag avto sohr=" + pick(random, kFlags) + "\r\nsvyaz=" + pick(random, kFlags) +
         "\r\ngladko=" + pick(random, kFlags) + "\r\n";
}

std::string text(Random& random) {
  static const char* const kPieces[] = {"a", "b",    "c",    "d",    "e",  "f",  "g", "h",
                                        " ", "\xE0", "\xE1", "\r\n", "\n", "\r", "z"};
  std::string result;
  const int length = std::uniform_int_distribution<int>(0, 120)(random);
  for (int i = 0; i < length; ++i) result += pick(random, kPieces);
  return result;
}

// Everything a run leaves: the files, the lines still listed, the messages.
std::string outcome(testing::WriterHarness& harness) {
  std::string result;
  for (const std::string& name : harness.view.written) {
    result += "file " + name + ":\n" + harness.file(name);
  }
  result += "listed:\n";
  for (std::string_view line : harness.writer->outputLines()) result.append(line) += "\n";
  for (const std::string& entry : harness.questions.log) result += "asked: " + entry + "\n";
  result += "preview segments: " + std::to_string(harness.painter.segments.size()) + "\n";
  return result;
}

TEST(CommandEvaluation, ParsedCommandsWriteWhatTheTextsWrite) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Random random(seed);
    const std::string fontText = font(random);
    const std::string settingsText = settings(random);
    const std::string first = text(random);
    const std::string second = text(random);
    // The plain way, the parsed way, and the parsed way as in the batch: without a picture, a
    // whole glyph at a tick.
    std::string outcomes[3];
    for (int way = 0; way < 3; ++way) {
      testing::WriterHarness harness(settingsText, fontText);
      harness.painter.shows = way < 2;
      harness.start(way == 0 ? CommandEvaluation::Textual : CommandEvaluation::Parsed,
                    way == 2 ? GlyphPace::WholeGlyphAtOnce : GlyphPace::OneCommandPerMillisecond);
      harness.run(first);
      harness.run(second);
      outcomes[way] = outcome(harness);
    }
    ASSERT_EQ(outcomes[1], outcomes[0]) << "seed " << seed << "\nsettings:\n" << settingsText;
    const std::string drawn = "preview segments: ";
    ASSERT_EQ(outcomes[2].substr(0, outcomes[2].rfind(drawn)),
              outcomes[0].substr(0, outcomes[0].rfind(drawn)))
        << "seed " << seed << " without a picture\nsettings:\n"
        << settingsText;
  }
}

}  // namespace
}  // namespace writer
