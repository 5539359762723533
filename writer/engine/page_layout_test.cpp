// The page's layout through whole runs of the writer: word wrap, margins, alignment, indent and a
// fresh canvas per text, each checked by where the characters were placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::fontText;
using testing::WriterHarness;

// 'a' is a stroke 10 long on the base line, 'b' 20 long; a space travels 5 to the right.
// 'c' reaches left of its origin and ends short of its rightmost point: X -2 to 7, last 4.
std::string pageFont() {
  return fontText({{'a', "G0 X0 Y0 Z4|G1 Z0|G1 X10 Y0|G0 Z4|"},
                   {'b', "G0 X0 Y0 Z4|G1 Z0|G1 X20 Y0|G0 Z4|"},
                   {'c', "G0 X-2 Y0 Z4|G1 Z0|G1 X7 Y3|G1 X4 Y0|G0 Z4|"},
                   {' ', "G0 X5 Y0 Z4|"}});
}

// A canvas 100 by 100, line interval 20, field on the right 10: a character goes to the next
// line once the last point placed lies at X 90 or more; the first line's base is 80.
std::string pageSettings(const std::string& page, const std::string& size = "1", int height = 100,
                         int autoSaveFlag = 0) {
  return "[params]\r\nsh=" + size +
         "\r\nms-int=20\r\notstup=10\r\nx=100\r\ny=" + std::to_string(height) +
         "\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=" + std::to_string(autoSaveFlag) +
         "\r\n" + page;
}

// Where each stroke of a file starts: the travel before every pen-down line, as "X,Y".
std::vector<std::string> strokeStarts(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  std::vector<std::string> starts;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& travel = lines[k - 1];
    if (lines[k] != "G1  Z1 " || travel.rfind("G0  X", 0) != 0) continue;
    const std::size_t y = travel.find(" Y");
    const std::size_t z = travel.find(" Z4");
    starts.push_back(travel.substr(5, y - 5) + "," + travel.substr(y + 2, z - y - 2));
  }
  return starts;
}

struct PageCase {
  const char* name;
  const char* page;  // the page's keys in [params]
  const char* text;
  std::vector<std::string> starts;  // of 1.nc
  int height = 100;
};

class PageLayoutTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLayoutTest, PlacesEveryCharacterWhereTheCaseSays) {
  const PageCase& c = GetParam();
  WriterHarness harness(pageSettings(c.page, "1", c.height), pageFont());
  harness.start();
  harness.run(c.text);
  EXPECT_EQ(strokeStarts(harness.file("1.nc")), c.starts);
  EXPECT_EQ(harness.questions.log, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageLayoutTest,
    ::testing::Values(
        // Without wrap the sixth a of the second word is cut off onto the next line.
        PageCase{"CutWithoutWrap",
                 "",
                 "aaaa aaaaaa",
                 {"0,80", "10,80", "20,80", "30,80", "45,80", "55,80", "65,80", "75,80", "85,80",
                  "0,60"}},
        PageCase{"WrapAtASpace",
                 "perenos=1\r\n",
                 "aaaa aaaaaa",
                 {"0,80", "10,80", "20,80", "30,80", "0,60", "10,60", "20,60", "30,60", "40,60",
                  "50,60"}},
        // Twelve a's do not fit a line of their own: broken where the edge test says.
        PageCase{"AWordLongerThanALine",
                 "perenos=1\r\n",
                 "aa aaaaaaaaaaaa",
                 {"0,80", "10,80", "25,80", "35,80", "45,80", "55,80", "65,80", "75,80", "85,80",
                  "0,60", "10,60", "20,60", "30,60", "40,60"}},
        // The space that meets the edge is not drawn, so the break after it adds no empty line.
        PageCase{"ALineBreakRightAfterAWrap",
                 "perenos=1\r\n",
                 "aaaaaaaaa \r\nbb",
                 {"0,80", "10,80", "20,80", "30,80", "40,80", "50,80", "60,80", "70,80", "80,80",
                  "0,60", "20,60"}},
        PageCase{"SpacesAtTheBreakAreNotDrawn",
                 "perenos=1\r\n",
                 "aaaaaaaaa   b",
                 {"0,80", "10,80", "20,80", "30,80", "40,80", "50,80", "60,80", "70,80", "80,80",
                  "0,60"}},
        PageCase{"Margins",
                 "pole=15\r\npole-verh=10\r\n",
                 "aa\r\naa",
                 {"15,70", "25,70", "15,50", "25,50"}},
        // A line 20 wide between X 0 and the edge at 90 moves 35 to the right.
        PageCase{"CentredLine", "vyravn=1\r\n", "aa", {"35,80", "45,80"}},
        PageCase{"CentredBetweenTheMargins", "vyravn=1\r\npole=10\r\n", "aa", {"40,80", "50,80"}},
        PageCase{"RightAligned", "vyravn=2\r\n", "aa", {"70,80", "80,80"}},
        // Each wrapped line on its own; the space that ends the first takes no room.
        PageCase{"CentredAndWrapped",
                 "vyravn=1\r\nperenos=1\r\n",
                 "aaaa aaaaaa",
                 {"25,80", "35,80", "45,80", "55,80", "15,60", "25,60", "35,60", "45,60", "55,60",
                  "65,60"}},
        PageCase{"IndentAfterALineBreak",
                 "abzac=12\r\n",
                 "aa\r\naa aa",
                 {"0,80", "10,80", "12,60", "22,60", "37,60", "47,60"}},
        // Right-aligned lines end at the edge, whatever the indent.
        PageCase{
            "RightAlignedAfterAnIndent", "vyravn=2\r\nabzac=12\r\n", "a\r\na", {"80,80", "80,60"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A canvas 100 by 40 holds two lines (bases 20 and 0). The last word does not fit the second
// line: it goes whole to the first line of the next canvas.
TEST(PageLayout, AWrappedWordGoesWholeToTheNextCanvas) {
  WriterHarness harness(pageSettings("perenos=1\r\n", "1", 40), pageFont());
  harness.start();
  harness.run("aaaa aaaaaa aaaaaa");
  EXPECT_EQ(strokeStarts(harness.file("1.nc")),
            (std::vector<std::string>{"0,20", "10,20", "20,20", "30,20", "0,0", "10,0", "20,0",
                                      "30,0", "40,0", "50,0"}));
  EXPECT_EQ(strokeStarts(harness.file("2.nc")),
            (std::vector<std::string>{"0,20", "10,20", "20,20", "30,20", "40,20", "50,20"}));
}

// Each text begins at the top of a canvas of its own; without the setting it goes on where the
// text before it ended.
TEST(PageLayout, EachTextOnAFreshCanvas) {
  for (const bool fresh : {false, true}) {
    WriterHarness harness(pageSettings(fresh ? "novyi holst=1\r\n" : ""), pageFont());
    harness.start();
    harness.run("aa");
    harness.run("aa");
    EXPECT_EQ(strokeStarts(harness.file("2.nc")),
              fresh ? (std::vector<std::string>{"0,80", "10,80"})
                    : (std::vector<std::string>{"20,80", "30,80"}));
  }
}

// Lines of the previous text not saved yet (the Save button saves) go to their own file before
// the fresh canvas, so no sheet holds two.
TEST(PageLayout, AFreshCanvasSavesTheCanvasBefore) {
  WriterHarness harness(pageSettings("novyi holst=1\r\n", "1", 100, 1), pageFont());
  harness.start();
  harness.run("a");
  EXPECT_EQ(harness.file("1.nc"), "<missing>");
  harness.run("b");
  EXPECT_EQ(strokeStarts(harness.file("1.nc")), std::vector<std::string>{"0,80"});
  harness.writer->saveOutput();
  harness.clock.runUntilIdle();
  EXPECT_EQ(strokeStarts(harness.file("2.nc")), std::vector<std::string>{"0,80"});
}

// Words of letters of many widths, at a scale that makes every coordinate a fraction: with wrap
// on, no word shorter than a line is ever cut, and a word starts a new line only when it would
// have been cut on the line before. With the hand on as well, which moves every letter a little
// and the letters after it with it, no word is cut either.
TEST(PageLayout, WrapMeasuresWordsAsDrawingPlacesThem) {
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  for (int round = 0; round < 40; ++round) {
    std::string text;
    std::vector<std::string> words;
    for (int w = 0; w < 40; ++w) {
      std::string word;
      const std::uint32_t length = 1 + next(6);
      for (std::uint32_t k = 0; k < length; ++k) word += "abc"[next(3)];
      words.push_back(word);
      text += word + std::string(1 + next(2), ' ');
    }
    const std::string hand =
        round % 2 == 0 ? "" : "pocherk=1\r\nzerno=" + std::to_string(round) + "\r\n";
    WriterHarness harness(pageSettings("perenos=1\r\n" + hand, "0.7", 1000), pageFont());
    harness.start();
    harness.run(text);
    // Every letter draws one stroke: its line is told by the Y of its start (the hand moves it
    // by far less than half the line interval, 20, from the line's base 980, 960, ...).
    std::vector<long> lines;
    for (const std::string& start : strokeStarts(harness.file("1.nc"))) {
      lines.push_back(std::lround((980 - std::stod(start.substr(start.find(',') + 1))) / 20));
    }
    std::size_t letter = 0;
    for (const std::string& word : words) {
      ASSERT_LE(letter + word.size(), lines.size());
      for (std::size_t k = 1; k < word.size(); ++k) {
        EXPECT_EQ(lines[letter + k], lines[letter]) << "round " << round << ": " << word;
      }
      letter += word.size();
    }
    EXPECT_EQ(letter, lines.size());
  }
}

}  // namespace
}  // namespace writer

namespace writer {
namespace {

// A page value that cannot be read or leaves no room refuses the run with the message that names
// its key; the run does not start and nothing is written.
TEST(PageLayout, RefusesBadValuesNamingTheirKey) {
  const struct {
    const char* page;
    const char* named;
  } cases[] = {
      {"pole=abc\r\n", "pole=abc (not a number of canvas units"},
      {"pole=-5\r\n", "pole=-5 (cannot be negative)"},
      {"pole=12,5\r\n", "pole=12,5 (not a number"},
      {"pole=95\r\n", "pole=95 (the left margin leaves no room"},
      {"pole=1e999\r\n", "pole=1e999 (not a number"},
      {"pole=99999999999999999999\r\n", "pole=99999999999999999999 (the left margin"},
      {"pole-verh=84\r\n", "pole-verh=84 (more than 16 must be left"},
      {"pole-verh=x\r\n", "pole-verh=x (not a number"},
      {"abzac=-1\r\n", "abzac=-1 (cannot be negative)"},
      {"pole=40\r\nabzac=50\r\n", "abzac=50 (the paragraph indent leaves no room"},
      {"vyravn=3\r\n", "vyravn=3 (must be empty or 0 (left), 1 (centre), 2 (right))"},
      {"vyravn=left\r\n", "vyravn=left (must be empty"},
      {"perenos=2\r\n", "perenos=2 (must be empty, 0 or 1)"},
      {"novyi holst=yes\r\n", "novyi holst=yes (must be empty, 0 or 1)"},
  };
  for (const auto& c : cases) {
    WriterHarness harness(pageSettings(c.page), pageFont());
    Writer& writer = harness.start();
    EXPECT_NE(writer.whyNoCharacterFits().find(c.named), std::string::npos)
        << c.page << writer.whyNoCharacterFits();
    harness.run("a");
    EXPECT_EQ(writer.runState(), RunState::Stopped) << c.page;
    ASSERT_EQ(harness.questions.log.size(), 1u) << c.page;
    EXPECT_NE(harness.questions.log[0].find("The canvas cannot take a character: "),
              std::string::npos);
    EXPECT_EQ(harness.file("1.nc"), "<missing>") << c.page;
  }
  // Values that fit, with spaces around them, are taken.
  WriterHarness harness(pageSettings("pole= 12.5 \r\nvyravn=0\r\nperenos=0\r\nabzac=\r\n"),
                        pageFont());
  EXPECT_EQ(harness.start().whyNoCharacterFits(), "");
  harness.run("a");
  EXPECT_EQ(strokeStarts(harness.file("1.nc")), std::vector<std::string>{"12.5,80"});
}

// A glyph whose ink reaches left of X 0 is written all the same, and its character is named
// once; a left margin wide enough keeps the ink on the canvas.
TEST(PageLayout, NamesTheCharactersWhoseInkLiesLeftOfTheCanvas) {
  for (const char* page : {"", "pole=2\r\n"}) {
    WriterHarness harness(pageSettings(page), pageFont());
    harness.start();
    harness.run("cacc");
    EXPECT_EQ(harness.writer->inkLeftOfCanvas(), std::string(page).empty()
                                                     ? std::vector<unsigned char>{'c'}
                                                     : std::vector<unsigned char>{})
        << page;
    EXPECT_EQ(strokeStarts(harness.file("1.nc")).front(),
              std::string(page).empty() ? "-2,80" : "0,80");
  }
}

}  // namespace
}  // namespace writer
