// Runs of the writer with the hand and the letter variants: off they change no byte; on, every
// letter differs from the last, the same seed repeats a run byte for byte at any pace, and the
// points stay on the canvas.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "writer/engine/hand_sample.h"
#include "writer/engine/text/line_breaks.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::fontText;
using testing::linesOf;
using testing::WriterHarness;

// A letter of one stroke through the given points, ending with the travel to its advance.
std::string letter(const std::vector<std::pair<double, double>>& points, double advance) {
  std::ostringstream code;
  code << "G0 X" << points[0].first << " Y" << points[0].second << " Z4|G1 Z0|";
  for (std::size_t i = 1; i < points.size(); ++i) {
    code << "G1 X" << points[i].first << " Y" << points[i].second << "|";
  }
  code << "G0 Z4|G0 X" << advance << " Y0 Z4|";
  return code.str();
}

// 'a' with one drawing; 'b' with two; 'c' with three of the same structure; 'd' with a second
// variant that is damaged.
std::string variantFont() {
  const std::string a = letter({{1, 0}, {1, 8}, {4, 10}, {6, 6}, {6, 0}}, 7);
  const std::string b1 = letter({{1, 0}, {1, 12}, {5, 3}}, 7);
  const std::string b2 = letter({{1, 1}, {2, 12}, {6, 2}}, 7);
  const std::string c1 = letter({{5, 8}, {2, 8}, {1, 4}, {2, 0}, {5, 0}}, 6);
  const std::string c2 = letter({{5, 9}, {1, 7}, {1, 3}, {3, 0}, {5, 1}}, 6);
  const std::string c3 = letter({{6, 8}, {2, 9}, {0, 4}, {2, 1}, {6, 0}}, 7);
  return fontText({{'a', a},
                   {'b', b1},
                   {256 + 'b', b2},
                   {'c', c1},
                   {256 + 'c', c2},
                   {512 + 'c', c3},
                   {'d', a},
                   {256 + 'd', "G0 X1 Y1 Z4|G1 Z0|G1 X5"}},
                  1024);
}

std::string settings(const std::string& hand, int width = 1000, int height = 400) {
  return testing::settingsWithCanvas(width, height) + hand;
}

struct Output {
  std::string file;   // the first
  std::string files;  // all, one after the other
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;
  std::vector<std::uint64_t> seeds;
};

Output run(const std::string& hand, const std::string& text, int width = 1000, int height = 400,
           CommandEvaluation evaluation = CommandEvaluation::Parsed,
           GlyphPace pace = GlyphPace::OneCommandPerMillisecond) {
  WriterHarness harness(settings(hand, width, height), variantFont());
  harness.start(evaluation, pace);
  harness.run(text);
  std::string files;
  for (const std::string& name : harness.view.written) files += harness.file(name);
  return {harness.file("1.nc"), files, harness.painter.segments, harness.view.seeds};
}

double wordValue(const std::string& line, char letter) {
  const std::size_t at = line.find(std::string(" ") + letter);
  return at == std::string::npos ? std::nan("") : std::stod(line.substr(at + 2));
}

// The shapes of the letters of a text of one letter: its points in groups of one glyph's points,
// each point but the first relative to the first.
std::vector<std::vector<std::pair<double, double>>> letters(const std::string& file,
                                                            std::size_t pointsPerLetter) {
  std::vector<std::pair<double, double>> points;
  for (const std::string& line : linesOf(file)) {
    const double x = wordValue(line, 'X');
    const double y = wordValue(line, 'Y');
    if (!std::isnan(x) && !std::isnan(y)) points.emplace_back(x, y);
  }
  std::vector<std::vector<std::pair<double, double>>> result;
  for (std::size_t i = 0; i + pointsPerLetter <= points.size(); i += pointsPerLetter) {
    std::vector<std::pair<double, double>> shape;
    for (std::size_t k = 1; k < pointsPerLetter; ++k) {
      shape.emplace_back(points[i + k].first - points[i].first,
                         points[i + k].second - points[i].second);
    }
    result.push_back(shape);
  }
  return result;
}

TEST(HandRun, OffChangesNoByte) {
  const std::string text = "abcd\r\ncab";
  const Output plain = run("", text);
  ASSERT_NE(plain.file, "<missing>");
  for (const char* off :
       {"pocherk=\r\n", "pocherk=0\r\nvarianty=0\r\n", "varianty=\r\nzerno=77\r\n",
        "pocherk=0\r\npocherk-razmer=\r\npocherk-smes=0\r\n", "pocherk=abc\r\nvarianty=yes\r\n"}) {
    const Output run_ = run(off, text);
    EXPECT_EQ(run_.file, plain.file) << off;
    EXPECT_EQ(run_.segments, plain.segments) << off;
    EXPECT_TRUE(run_.seeds.empty()) << off;
  }
}

// Forty 'a' on one line: forty different shapes with the hand on; forty equal ones without.
TEST(HandRun, FortyLettersOnALineAreAllDifferent) {
  const std::string text(40, 'a');
  constexpr std::size_t kPoints = 6;  // five on the stroke and the travel to the advance
  const auto plain = letters(run("", text).file, kPoints);
  ASSERT_EQ(plain.size(), 40u);
  EXPECT_EQ(std::set(plain.begin(), plain.end()).size(), 1u);
  const auto varied = letters(run("pocherk=0.5\r\nzerno=3\r\n", text).file, kPoints);
  ASSERT_EQ(varied.size(), 40u);
  EXPECT_EQ(std::set(varied.begin(), varied.end()).size(), 40u);
}

TEST(HandRun, VariantsAlternateAndNeverRepeatInARow) {
  constexpr std::size_t kPoints = 4;
  const auto b = letters(run("varianty=1\r\n", std::string(10, 'b')).file, kPoints);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_NE(b[0], b[1]);
  for (std::size_t i = 2; i < b.size(); ++i) EXPECT_EQ(b[i], b[i - 2]) << i;
  // Three variants: never the same twice in a row, and every one of them drawn.
  const auto c = letters(run("varianty=1\r\nzerno=9\r\n", std::string(30, 'c')).file, 6);
  ASSERT_EQ(c.size(), 30u);
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_NE(c[i], c[i - 1]) << i;
  EXPECT_EQ(std::set(c.begin(), c.end()).size(), 3u);
}

TEST(HandRun, BlendingDrawsShapesBetweenTheVariants) {
  const auto c =
      letters(run("varianty=1\r\npocherk-smes=1\r\nzerno=4\r\n", std::string(20, 'c')).file, 6);
  ASSERT_EQ(c.size(), 20u);
  EXPECT_GT(std::set(c.begin(), c.end()).size(), 10u);
}

TEST(HandRun, TheSeedDecidesTheRun) {
  const std::string text = "abcabc\r\ncab ab";
  const std::string hand = "pocherk=1\r\nvarianty=1\r\n";
  const Output first = run(hand + "zerno=5\r\n", text);
  EXPECT_EQ(first.seeds, std::vector<std::uint64_t>{5});
  EXPECT_EQ(run(hand + "zerno=5\r\n", text).file, first.file);
  EXPECT_NE(run(hand + "zerno=6\r\n", text).file, first.file);
  // Without a seed, each run takes a new one, shown; the same seed repeats it.
  WriterHarness harness(settings(hand), variantFont());
  harness.start();
  harness.run(text);
  harness.writer->erase();
  harness.run(text);
  ASSERT_EQ(harness.view.seeds.size(), 2u);
  EXPECT_NE(harness.view.seeds[0], harness.view.seeds[1]);
  EXPECT_NE(harness.file("1.nc"), harness.file("2.nc"));
  const std::string again = "zerno=" + std::to_string(harness.view.seeds[1]) + "\r\n";
  EXPECT_EQ(run(hand + again, text).file, harness.file("2.nc"));
}

// The window's pace, the batch's and the plain way of reading commands draw the same.
TEST(HandRun, EveryPaceAndWayDrawsTheSameBytes) {
  const std::string text = "abcdabcd\r\ncccbbb aaa dd";
  const std::string hand = "pocherk=1\r\nvarianty=1\r\nzerno=12\r\nsvyaz=1\r\ngladko=1\r\n";
  const Output paced = run(hand, text, 300, 400);
  EXPECT_EQ(run(hand, text, 300, 400, CommandEvaluation::Textual).file, paced.file);
  const Output whole =
      run(hand, text, 300, 400, CommandEvaluation::Parsed, GlyphPace::WholeGlyphAtOnce);
  EXPECT_EQ(whole.file, paced.file);
  EXPECT_EQ(whole.segments, paced.segments);
}

// A text typed into the window has CR LF line breaks; a file given to the batch keeps its own
// (LF on Linux, CR LF, or a lone CR). Both draw the same letters the same way.
TEST(HandRun, TheWindowAndTheBatchDrawTheSameWhateverTheLineBreaks) {
  const std::string hand = "pocherk=1\r\nvarianty=1\r\nzerno=7\r\nsvyaz=1\r\ngladko=1\r\n";
  const auto files = [&](bool typed, const std::string& text) {
    WriterHarness harness(settings(hand, 300, 400), variantFont());
    harness.start();
    if (typed) {
      harness.writer->editText(withCrLfBreaks(withLineFeeds(text)));
    } else {
      harness.writer->loadText(text);
    }
    harness.writer->toggleRunState();
    harness.clock.runUntilIdle(10'000'000);
    return harness.file("1.nc");
  };
  for (const char* breaks : {"\n", "\r\n", "\r"}) {
    const std::string text =
        std::string("ab") + breaks + "cd" + breaks + breaks + "abcd ccbb" + breaks;
    const std::string typed = files(true, text);
    EXPECT_NE(typed, "<missing>");
    EXPECT_EQ(files(false, text), typed) << ::testing::PrintToString(text);
  }
}

// On canvases of one line (base 0 and 5) and near the right edge every point the writer would
// draw is drawn: none is moved off the canvas for the filter to drop, so the files hold as many
// lines as without the hand.
TEST(HandRun, PointsStayOnTheCanvas) {
  const std::string text = "abcabcabcabcabcabcabcabcabcabc";
  for (const int height : {20, 25}) {
    const auto plain = linesOf(run("", text, 200, height).files);
    const auto varied = linesOf(run("pocherk=1\r\nzerno=2\r\n", text, 200, height).files);
    EXPECT_EQ(varied.size(), plain.size()) << height;
    for (const std::string& line : varied) {
      const double x = wordValue(line, 'X');
      const double y = wordValue(line, 'Y');
      EXPECT_TRUE(std::isnan(x) || (x >= 0 && x < 200)) << line;
      EXPECT_TRUE(std::isnan(y) || (y >= 0 && y <= height)) << line;
    }
  }
}

TEST(HandRun, ADamagedVariantIsNamedOnceAndNeverDrawn) {
  WriterHarness harness(settings("varianty=1\r\n"), variantFont());
  harness.start();
  harness.run("dddd");
  harness.run("dd");
  ASSERT_EQ(harness.view.damaged.size(), 1u);
  ASSERT_EQ(harness.view.damaged[0].size(), 1u);
  EXPECT_EQ(harness.view.damaged[0][0].line, 256 + 'd');
  // Every 'd' is the one good drawing: as 'a' draws it.
  const auto d = letters(harness.file("1.nc"), 6);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(std::set(d.begin(), d.end()).size(), 1u);
  EXPECT_EQ(d[0], letters(run("", "a").file, 6)[0]);
}

// The dialog's sample: the word three times, alike without the hand and each different with it.
TEST(HandSample, WritesTheWordThreeTimesAsARunWould) {
  const core::GlyphTable font = core::GlyphTable::fromBytes(variantFont());
  const auto words = [&font](const HandTexts& hand) {
    const auto segments = drawHandSample(font, hand, 21, "abc abc abc");
    // The segments of each word, moved to the word's first point.
    std::vector<std::vector<std::pair<layout::Pixel, layout::Pixel>>> result(3);
    const std::size_t perWord = segments.size() / 3;
    for (std::size_t w = 0; w < 3; ++w) {
      const layout::Pixel first = segments[w * perWord].first;
      for (std::size_t i = w * perWord; i < (w + 1) * perWord; ++i) {
        const auto shifted = [&first](layout::Pixel p) {
          return layout::Pixel{static_cast<std::int16_t>(p.column - first.column),
                               static_cast<std::int16_t>(p.row - first.row)};
        };
        result[w].emplace_back(shifted(segments[i].first), shifted(segments[i].second));
      }
    }
    return std::pair(segments.size(), result);
  };
  HandTexts off{};
  const auto [plainCount, plain] = words(off);
  ASSERT_GT(plainCount, 30u);
  EXPECT_EQ(plainCount % 3, 0u);
  EXPECT_EQ(plain[0], plain[1]);
  EXPECT_EQ(plain[1], plain[2]);
  HandTexts on{};
  on[static_cast<std::size_t>(HandKey::Strength)] = "1";
  const auto [variedCount, varied] = words(on);
  EXPECT_EQ(variedCount, plainCount);
  EXPECT_NE(varied[0], varied[1]);
  EXPECT_NE(varied[1], varied[2]);
}

TEST(HandSettings, ValuesThatCannotBeReadAreRefused) {
  const struct {
    HandKey key;
    const char* text;
    bool good;
  } cases[] = {
      {HandKey::Strength, "", true},
      {HandKey::Strength, "0", true},
      {HandKey::Strength, "0.5", true},
      {HandKey::Strength, "0,5", true},
      {HandKey::Strength, " 1 ", true},
      {HandKey::Strength, ".25", true},
      {HandKey::Strength, "abc", false},
      {HandKey::Strength, "-0.1", false},
      {HandKey::Strength, "1.5", false},
      {HandKey::Strength, "1e-1", false},
      {HandKey::Strength, "nan", false},
      {HandKey::Strength, "0.5.1", false},
      {HandKey::Size, "0.3", true},
      {HandKey::Size, "2", false},
      {HandKey::Blend, "inf", false},
      {HandKey::Variants, "1", true},
      {HandKey::Variants, "0", true},
      {HandKey::Variants, "2", false},
      {HandKey::Variants, "yes", false},
      {HandKey::Seed, "4294967295", true},
      {HandKey::Seed, "0", true},
      {HandKey::Seed, "4294967296", false},
      {HandKey::Seed, "-1", false},
      {HandKey::Seed, "12a", false},
      {HandKey::Seed, "99999999999999", false},
  };
  for (const auto& test : cases) {
    const std::string problem = handValueProblem(test.key, test.text);
    EXPECT_EQ(problem.empty(), test.good) << handKeyName(test.key) << "=" << test.text;
    if (!test.good) {
      // It names the key and the value, in both languages.
      EXPECT_NE(problem.find(handKeyName(test.key)), std::string::npos) << problem;
      EXPECT_NE(problem.find(test.text), std::string::npos) << problem;
      EXPECT_NE(problem.find("\r\n"), std::string::npos) << problem;
    }
  }
}

TEST(HandSettings, TheFileKeepsWhatItHeldAndTakesOnlyGoodValues) {
  WriterHarness harness(settings("pocherk=strong\r\nzerno=8\r\n"), variantFont());
  Writer& writer = harness.start();
  const std::string problem = writer.handSettingsProblem();
  EXPECT_NE(problem.find("pocherk"), std::string::npos);
  EXPECT_NE(problem.find("strong"), std::string::npos);
  EXPECT_FALSE(writer.handChangesDrawing());
  HandTexts texts = writer.handTexts();
  EXPECT_EQ(texts[static_cast<std::size_t>(HandKey::Strength)], "strong");

  texts[static_cast<std::size_t>(HandKey::Strength)] = "0.7";
  texts[static_cast<std::size_t>(HandKey::Slant)] = "much";
  EXPECT_NE(writer.editHand(texts).find("pocherk-naklon"), std::string::npos);
  EXPECT_EQ(writer.handTexts()[static_cast<std::size_t>(HandKey::Strength)], "strong");
  const std::string ini = harness.home / "pysk.ini";
  EXPECT_NE(harness.files.file(ini)->find("pocherk=strong"), std::string::npos);

  texts[static_cast<std::size_t>(HandKey::Slant)] = "0,2";
  EXPECT_EQ(writer.editHand(texts), "");
  EXPECT_TRUE(writer.handChangesDrawing());
  EXPECT_EQ(writer.handSettingsProblem(), "");
  EXPECT_NE(harness.files.file(ini)->find("pocherk=0.7"), std::string::npos);
  EXPECT_NE(harness.files.file(ini)->find("pocherk-naklon=0,2"), std::string::npos);
  EXPECT_NE(harness.files.file(ini)->find("zerno=8"), std::string::npos);
}

}  // namespace
}  // namespace writer
