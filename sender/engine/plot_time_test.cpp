#include "sender/engine/plot_time.h"

#include <gtest/gtest.h>

namespace sender {
namespace {

Program programOf(std::string_view bytes, const PenCodeTexts& codes = {"Z4", "Z1"}) {
  std::string error;
  auto program = prepareProgram("p.nc", bytes, codes, {}, error);
  EXPECT_TRUE(program) << error;
  return program.value_or(Program{});
}

TEST(PlotTime, MovesAtTheFeedRateSetAndDwells) {
  struct Case {
    const char* program;
    double drawn, travel;
    long long ms;
    std::size_t withoutFeed;
  };
  const Case cases[] = {
      // 3-4-5: a 5 mm stroke at 600 mm/min takes half a second; the pen's way up (4 mm), down
      // (3) and up again (3) is travel.
      {"G21 G90 F600\nG0 Z4\nG0 X0 Y0 Z4\nG1 Z1\nG1 X3 Y4\nG0 Z4\n", 5, 10, 1500, 0},
      // Inches and relative moves.
      {"G20 G91 F10\nG1 Z1\nG1 X1\nG1 X1\n", 2 * 25.4, 1 * 25.4, 18000, 0},
      // The servo's dwell after each pen code.
      {"F1000\nM3 S90 G4 P0.25\nG1 X10\nM5 G4 P0.1\n", 10, 0, 600 + 350, 0},
      // No feed rate at all: the lengths, and the count of moves Grbl would refuse.
      {"G0 X10\nG1 Z1\nG1 X20\n", 10, 11, 0, 3},
  };
  const PenCodeTexts servo{"M5 G4 P0.1", "M3 S90 G4 P0.25"};
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(row++);
    const bool usesServo = std::string_view(c.program).find("M3") != std::string_view::npos;
    const PlotTime time =
        estimatePlotTime(programOf(c.program, usesServo ? servo : PenCodeTexts{"Z4", "Z1"}));
    EXPECT_NEAR(time.drawn, c.drawn, 1e-9);
    EXPECT_NEAR(time.travel, c.travel, 1e-9);
    EXPECT_EQ(time.duration.count(), c.ms);
    EXPECT_EQ(time.movesWithoutFeed, c.withoutFeed);
    // The file's bytes as they are, with CR LF line ends, give the same.
    std::string crLf;
    for (const char byte : std::string_view(c.program))
      crLf += byte == '\n' ? "\r\n" : std::string(1, byte);
    const PlotTime fromBytes = estimatePlotTime(crLf, usesServo ? servo : PenCodeTexts{"Z4", "Z1"});
    EXPECT_NEAR(fromBytes.drawn, c.drawn, 1e-9);
    EXPECT_EQ(fromBytes.duration, time.duration);
  }
}

TEST(PlotTime, Text) {
  PlotTime time;
  time.drawn = 1234.4;
  time.travel = 566.6;
  time.duration = std::chrono::milliseconds(750000);
  EXPECT_EQ(plotTimeText(time), "12:30 (drawing 1234 mm, travel 567 mm)");
  time.movesWithoutFeed = 2;
  EXPECT_EQ(plotTimeText(time),
            "12:30 (drawing 1234 mm, travel 567 mm); 2 moves before any feed rate (F): Grbl "
            "refuses them with error:22");
}

}  // namespace
}  // namespace sender
