/*
 * Checks the parsing of controller text with literal lines: the kind, code and text of single
 * lines, the cutting of a stream that arrives in pieces, and the reading of status reports. The
 * cases of the last two tests build on each other, since one reader or one offset vector is
 * carried through each test, so their order matters.
 */
#include "sender/engine/controller_answer.h"

#include <gtest/gtest.h>

namespace sender {
namespace {

using Kind = Answer::Kind;

// The near misses matter as much as the hits: "oks" must not count as an answer, nor "<Idle"
// without its end as a status, and bytes of noise must come out as Other.
TEST(ClassifyAnswer, EveryKindOfLine) {
  struct Case {
    const char* line;
    Kind kind;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {"ok", Kind::Ok, 0, ""},
      {"error:22", Kind::Error, 22, ""},
      {"error:", Kind::Error, 0, ""},
      {"ALARM:3", Kind::Alarm, 3, ""},
      {"<Idle|MPos:0.000,0.000,0.000|FS:0,0>", Kind::Status, 0, ""},
      {"[MSG:'$H'|'$X' to unlock]", Kind::Message, 0, "'$H'|'$X' to unlock"},
      {"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", Kind::GcodeState, 0,
       "G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0"},
      {"[VER:1.1h.20190825:]", Kind::Feedback, 0, "VER:1.1h.20190825:"},
      {"Grbl 1.1h ['$' for help]", Kind::Banner, 0, "Grbl 1.1h"},
      {"GrblHAL 1.1f ['$' or '$HELP' for help]", Kind::Banner, 0, "GrblHAL 1.1f"},
      {"Grbl 3.7 [FluidNC v3.7.8 (wifi) '$' for help]", Kind::Banner, 0, "Grbl 3.7"},
      {"$0=10", Kind::Other, 0, ""},
      {"oks", Kind::Other, 0, ""},
      {"<Idle", Kind::Other, 0, ""},
      {"\x07\xff", Kind::Other, 0, ""},
  };
  for (const auto& c : cases) {
    const Answer answer = classifyAnswer(c.line);
    EXPECT_EQ(answer.kind, c.kind) << c.line;
    EXPECT_EQ(answer.code, c.code) << c.line;
    EXPECT_EQ(answer.text, c.text) << c.line;
    EXPECT_EQ(answer.line, c.line);
  }
}

TEST(AnswerReader, CutsAtCrAndLfAcrossPieces) {
  AnswerReader reader;
  EXPECT_EQ(reader.feed("o"), std::vector<std::string>{});
  EXPECT_EQ(reader.feed("k\r\nerr"), std::vector<std::string>{"ok"});
  // "err" left over from the call before and "or:9" join into one line, and the blank line between
  // the two answers is dropped.
  EXPECT_EQ(reader.feed("or:9\r\n\r\nok\nok\r"), (std::vector<std::string>{"error:9", "ok", "ok"}));
  // The CR above has already ended its line, so this late LF gives nothing.
  EXPECT_EQ(reader.feed("\n"), std::vector<std::string>{});
}

TEST(ParseStatus, StatesPositionsAndOffsets) {
  std::vector<double> offset;
  auto status = parseStatus("<Run|MPos:10.000,20.500,-1.000|FS:1000,0|Ov:120,100,100>", offset);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, "Run");
  EXPECT_EQ(status->subState, -1);
  EXPECT_EQ(status->machinePosition, (std::vector<double>{10, 20.5, -1}));
  EXPECT_TRUE(status->workPosition.empty());  // no offset known yet
  EXPECT_EQ(status->feed, 1000);
  EXPECT_EQ(status->feedOverride, 120);

  status = parseStatus("<Hold:0|MPos:10.000,20.000,0.000|FS:0,0|WCO:1.000,2.000,0.000>", offset);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, "Hold");
  EXPECT_EQ(status->subState, 0);
  // The offset comes last in this report and still applies to it: 10 - 1 = 9 and 20 - 2 = 18.
  EXPECT_EQ(status->workPosition, (std::vector<double>{9, 18, 0}));
  EXPECT_EQ(offset, (std::vector<double>{1, 2, 0}));

  // Later reports leave the offset out; the one seen last holds.
  status = parseStatus("<Idle|WPos:1.000,1.000,1.000|F:500>", offset);
  ASSERT_TRUE(status);
  // The other direction adds the offset kept from the report above: 1 + 1, 1 + 2 and 1 + 0.
  EXPECT_EQ(status->machinePosition, (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(status->feed, 500);

  // The first and third have the brackets but an empty state, which is refused too.
  for (const char* bad : {"<>", "Idle", "<|MPos:1,2,3>", "ok"}) {
    EXPECT_FALSE(parseStatus(bad, offset)) << bad;
  }
  // A damaged field is skipped, the rest is read.
  status = parseStatus("<Alarm|MPos:1,x,3|FS:5,0>", offset);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, "Alarm");
  // The "x" costs the whole position, not just its axis.
  EXPECT_TRUE(status->machinePosition.empty());
  EXPECT_EQ(status->feed, 5);
}

}  // namespace
}  // namespace sender
