/*
 * Checks how a file's bytes become numbered lines with pen marks, which lines are refused, and
 * when a line holds a pen code. Where {} stands for the limits, the defaults of LineLimits apply,
 * 79 kept characters and 127 bytes, and the lengths in the tables are built around these.
 */
#include "sender/engine/program_lines.h"

#include <gtest/gtest.h>

namespace sender {
namespace {

TEST(PrepareProgram, LineEndsBlanksAndNumbers) {
  std::string error;
  const auto program = prepareProgram("1.nc", "G0  X1 Y2 Z4 \r\nG1  Z1 \r\n\r\n  \nG1 X2\rM2",
                                      {"Z4", "Z1"}, {}, error);
  ASSERT_TRUE(program) << error;
  ASSERT_EQ(program->lines.size(), 4u);
  struct Expected {
    const char* text;
    std::size_t number;
    bool up, down;
  };
  const Expected expected[] = {
      {"G0  X1 Y2 Z4", 1, true, false},
      {"G1  Z1", 2, false, true},
      {"G1 X2", 5, false, false},
      {"M2", 6, false, false},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(program->lines[i].text, expected[i].text);
    EXPECT_EQ(program->lines[i].lineNumber, expected[i].number) << i;
    EXPECT_EQ(program->lines[i].raisesPen, expected[i].up) << i;
    EXPECT_EQ(program->lines[i].lowersPen, expected[i].down) << i;
  }
}

TEST(PrepareProgram, RefusesTheFirstLineThatCannotGo) {
  std::string error;
  // The question mark is refused although it stands in a comment, because lineFault() searches the
  // whole line.
  EXPECT_FALSE(prepareProgram("a.nc", "G0 X1\nG1 X2 (why?)\n", {}, {}, error));
  EXPECT_EQ(error,
            "a.nc:2: the byte 63 would reach the controller as a real-time command or noise");
}

TEST(LineFault, LengthAndBytes) {
  const std::string kept79(79, 'X');
  struct Case {
    std::string line;
    bool refused;
  };
  // kept79 reaches the limit exactly, so one more kept character is refused, while blanks and
  // comments may follow until the receive buffer is full.
  const Case cases[] = {
      {kept79, false},
      {kept79 + "1", true},
      // Blanks and comments are not kept by the controller, but still fill its receive buffer.
      {kept79 + std::string(10, ' ') + "(comment)", false},
      {kept79 + " ; and more", false},
      {kept79 + std::string(47, ' '), false},  // 126 bytes and the line end: 127
      {kept79 + std::string(48, ' '), true},
      {"G1 X1 !", true},
      {"G1 X1 ~", true},
      {"G1\tX1", false},
      {"G1\nX1", true},
      {"G1 X\x18", true},
      {"G1 X\x91", true},
      {"G1 X1 (\xe2\x82\xac)", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineFault(c.line, {}).has_value(), c.refused) << c.line;
  }
}

TEST(HoldsCode, WordsNotPartsOfNumbers) {
  struct Case {
    const char* line;
    const char* code;
    bool holds;
  };
  const Case cases[] = {
      {"G0  Z4 ", "Z4", true},
      {"g0 z4", "Z4", true},
      {"G0 Z40", "Z4", false},
      {"G0 Z4.5", "Z4", false},
      {"G1 X1 Z1 Y2", "Z1", true},
      {"G0  M5 G4 P0.1 ", "M5 G4 P0.1", true},
      {"M3 S90 G4 P0.1", "M5 G4 P0.1", false},
      {"G0 Z4", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(holdsCode(c.line, c.code), c.holds) << c.line;
}

}  // namespace
}  // namespace sender
