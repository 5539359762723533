// Joined writing: where a letter's last stroke ends at the next letter's first stroke, the pen
// stays down; everything else is written as without it, no file ends with the pen down, and with
// the hand a join never opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::linesOf;
using testing::WriterHarness;

// 'a' ends at (6, 4), where 'b' begins once 'a' has advanced by 6, and 'b' ends at (6, 0), where
// 'a' begins; 'c' ends and begins away from both; 'i' draws its dot after its body, so its last
// stroke is the dot.
std::string joiningFont() {
  return testing::fontText({
      {'a', "G0 X0 Y0 Z4|G1 Z0|G1 X3 Y6|G1 X6 Y4|G0 Z4|G0 X6 Y0 Z4|"},
      {'b', "G0 X0 Y4 Z4|G1 Z0|G1 X2 Y8|G1 X6 Y0|G0 Z4|G0 X6 Y0 Z4|"},
      {'c', "G0 X2 Y2 Z4|G1 Z0|G1 X4 Y5|G0 Z4|G0 X6 Y0 Z4|"},
      {'i', "G0 X0 Y4 Z4|G1 Z0|G1 X2 Y0|G0 Z4|G0 X2 Y7 Z4|G1 Z0|G1 X2 Y7.5|G0 Z4|G0 X4 Y0 Z4|"},
  });
}

struct Written {
  std::vector<std::string> files;  // the G-code files in the order written
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;
};

Written run(const std::string& settings, const std::vector<std::string>& texts) {
  WriterHarness harness(settings, joiningFont());
  harness.start();
  for (const std::string& text : texts) harness.run(text);
  Written result;
  for (const std::string& name : harness.view.written) result.files.push_back(harness.file(name));
  result.segments = harness.painter.segments;
  return result;
}

// The initial settings' pen codes: Z1 lowers the pen, Z4 raises it.
int penDowns(const std::string& file) {
  const auto lines = linesOf(file);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Z1") != std::string::npos;
  }));
}

// The pen is up after the file's last line that moves it.
bool endsWithThePenUp(const std::string& file) {
  const auto lines = linesOf(file);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->find("Z1") != std::string::npos) return false;
    if (line->find("Z4") != std::string::npos) return true;
  }
  return true;
}

// The preview's segments that draw something.
std::vector<std::pair<layout::Pixel, layout::Pixel>> drawn(const Written& run) {
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;
  for (const auto& segment : run.segments) {
    if (!(segment.first == segment.second)) segments.push_back(segment);
  }
  return segments;
}

const std::string kJoined = testing::initialSettings() + "svyaz=1\r\n";

TEST(JoinedWriting, ThePenStaysDownOnlyWhereLettersMeet) {
  struct Case {
    const char* text;
    int penDowns;
  };
  const Case cases[] = {
      {"abab", 1},      // every letter meets the next
      {"ab ab", 2},     // a space parts the words
      {"ab\r\nab", 2},  // so does a line break
      {"acab", 3},      // 'c' meets neither neighbour
      {"ibab", 3},      // the dot of 'i' is its last stroke: the body, the dot, then "bab"
      {"aaaa", 4},      // 'a' ends where no 'a' begins
  };
  for (const Case& c : cases) {
    const Written plain = run(testing::initialSettings(), {c.text});
    const Written joined = run(kJoined, {c.text});
    ASSERT_EQ(joined.files.size(), 1u) << c.text;
    EXPECT_EQ(penDowns(joined.files[0]), c.penDowns) << c.text;
    EXPECT_TRUE(endsWithThePenUp(joined.files[0])) << c.text;
    // The same ink: only the lifts, travels and drops between the letters are left out.
    EXPECT_EQ(drawn(joined), drawn(plain)) << c.text;
  }
}

TEST(JoinedWriting, MissingOrOffChangesNoByte) {
  const std::string text = "abab acab\r\nibab";
  const Written missing = run(testing::initialSettings(), {text});
  EXPECT_EQ(run(testing::initialSettings() + "svyaz=0\r\n", {text}).files, missing.files);
  EXPECT_NE(run(kJoined, {text}).files, missing.files);
}

// Canvases of two lines of 14 letters: a word runs on across lines and canvases, and every file
// ends with the pen up. The next text's first letter joins none of the text before it, which
// stays on the canvas (flag avto sohr=1 keeps the lines until Save).
TEST(JoinedWriting, NoFileEndsWithThePenDown) {
  const std::string narrow = testing::settingsWithCanvas(120, 60) + "svyaz=1\r\n";
  const Written paged = run(narrow, {std::string(40, 'a') + "b" + std::string(40, 'a')});
  ASSERT_GT(paged.files.size(), 1u);
  for (const std::string& file : paged.files) EXPECT_TRUE(endsWithThePenUp(file)) << file;

  WriterHarness harness(testing::settingsWithCanvas(300, 400, 1) + "svyaz=1\r\n", joiningFont());
  harness.start();
  harness.run("ab");
  harness.run("ab");
  harness.writer->saveOutput();
  harness.clock.runUntilIdle(1'000'000);
  ASSERT_EQ(harness.view.written, std::vector<std::string>{"1.nc"});
  EXPECT_EQ(penDowns(harness.file("1.nc")), 2);
  EXPECT_TRUE(endsWithThePenUp(harness.file("1.nc")));
}

// With the hand, each letter is moved on its own; the join is carried along, so the word is one
// stroke at every strength, with smooth curves too, and no line between its first drop and last
// lift travels.
TEST(JoinedWriting, TheHandNeverOpensAJoin) {
  for (const char* strength : {"0.3", "0.6", "1", "1\r\ngladko=1"}) {
    const std::string hand = std::string("pocherk=") + strength + "\r\nzerno=5\r\n";
    const Written varied = run(kJoined + hand, {"abababab"});
    ASSERT_EQ(varied.files.size(), 1u);
    const auto lines = linesOf(varied.files[0]);
    EXPECT_EQ(penDowns(varied.files[0]), 1) << strength;
    const auto down = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Z1") != std::string::npos;
    });
    const auto up = std::find_if(down, lines.end(), [](const std::string& line) {
      return line.find("Z4") != std::string::npos;
    });
    ASSERT_NE(up, lines.end());
    for (auto line = down + 1; line != up; ++line) EXPECT_EQ(line->rfind("G1  X", 0), 0u) << *line;
    // The hand still moves the letters: the stroke is not the plain one.
    EXPECT_NE(varied.files, run(kJoined, {"abababab"}).files) << strength;
  }
}

// The preview draws what the files draw: every segment it draws is one of theirs, with joins
// and smooth curves holding lines back (no stroke drawn from where a travel went).
TEST(JoinedWriting, ThePreviewDrawsWhatTheFileDraws) {
  const std::string large =
      "[params]\r\nsh=5\r\nms-int=60\r\notstup=35\r\nx=300\r\ny=400\r\nkod-opus=Z1\r\n"
      "kod-pod=Z4\r\nflag avto sohr=0\r\nsvyaz=1\r\n";
  for (const std::string& more : {std::string(), std::string("gladko=1\r\npocherk=0.6\r\n")}) {
    const Written written = run(large + more, {"abab ab\r\nbaba ca"});
    ASSERT_EQ(written.files.size(), 1u);
    // The file's pen-down segments, in pixels: one a unit, row 0 at the canvas's top (400).
    std::vector<std::pair<double, double>> ends;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> drawnByFile;
    double x = 0;
    double y = 0;
    bool down = false;
    for (const std::string& line : linesOf(written.files[0])) {
      const double fromX = x;
      const double fromY = y;
      if (const auto at = line.find(" X"); at != std::string::npos)
        x = std::stod(line.substr(at + 2));
      if (const auto at = line.find(" Y"); at != std::string::npos)
        y = std::stod(line.substr(at + 2));
      if (line.find("Z4") != std::string::npos) down = false;
      if (line.find("Z1") != std::string::npos) down = true;
      if (down) drawnByFile.push_back({{fromX, 400 - fromY}, {x, 400 - y}});
    }
    const auto near = [](layout::Pixel pixel, std::pair<double, double> point) {
      return std::fabs(pixel.column - point.first) <= 1.5 &&
             std::fabs(pixel.row - point.second) <= 1.5;
    };
    for (const auto& segment : drawn(written)) {
      const layout::Pixel from = segment.first;
      const layout::Pixel to = segment.second;
      const bool inFile = std::any_of(drawnByFile.begin(), drawnByFile.end(), [&](const auto& s) {
        return (near(from, s.first) && near(to, s.second)) ||
               (near(from, s.second) && near(to, s.first));
      });
      EXPECT_TRUE(inFile) << more << ": (" << from.column << "," << from.row << ")-(" << to.column
                          << "," << to.row << ")";
    }
  }
}

}  // namespace
}  // namespace writer
