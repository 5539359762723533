#include "core/glyph_line_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/number_text.h"

namespace core {
namespace {

// Records every notification as text, with the reader's point at each pen move.
class Recorder : public GlyphReaderListener {
 public:
  void xUpdated() override { log << "x "; }
  void yUpdated() override { log << "y "; }
  void travelTo() override { log << "travel(" << point() << ") "; }
  void drawTo() override { log << "draw(" << point() << ") "; }
  std::string take() {
    std::string text = log.str();
    log.str("");
    return text;
  }
  GlyphLineReader* reader = nullptr;
  std::ostringstream log;

 private:
  std::string point() const {
    return formatReal(reader->currentX()) + "," + formatReal(reader->currentY());
  }
};

struct ReaderFixture {
  explicit ReaderFixture(ReaderVariant variant, double initialScale = 1)
      : scale(initialScale),
        reader(
            variant, [this] { return scale; }, recorder) {
    recorder.reader = &reader;
  }
  double scale;
  Recorder recorder;
  GlyphLineReader reader;
};

TEST(GlyphLineReader, ReadsTheExampleStroke) {
  ReaderFixture f(ReaderVariant::Writer);
  const struct {
    const char* command;
    const char* notifications;
  } steps[] = {
      {"G0 X10 Y20 Z4", "x y travel(10,20) "}, {"G1 Z0", "draw(10,20) "},
      {"G1 X15 Y20", "x y draw(15,20) "},      {"G1 X15 Y12.5", "x y draw(15,12.5) "},
      {"G0 Z4", "travel(15,12.5) "},
  };
  for (const auto& step : steps) {
    f.reader.readLine(step.command);
    EXPECT_EQ(f.recorder.take(), step.notifications) << step.command;
    EXPECT_EQ(f.reader.lastLine(), step.command);
  }
}

TEST(GlyphLineReader, AppliesTheTokenAndPenRules) {
  const struct {
    const char* command;
    const char* notifications;
  } cases[] = {
      {"G1", ""},  // no space: the writer ignores it
      {"", ""},
      {"g0 x1 y2 z4", "x y travel(1,2) "},   // lower case is recognised
      {"g1 x-5", "x travel(5,0) "},          // a sign after a letter is not the first character
      {"G1 X5 Y5 Z0 Z4", "x y draw(5,5) "},  // both pen words: lowered wins
      {"G1 Y", "y travel(0,0) "},            // a lone letter reads as 0
      {"G1 XY5", "x y travel(5,5) "},        // one token counts for both
      {"G1 A B C D X9 Z0", "draw(0,0) "},    // the sixth token is never a coordinate
      {"G0 Z40", "travel(0,0) "},            // a word beginning with Z4 counts as Z4
      {"G0 Z05", "draw(0,0) "},              // and one beginning with Z0 as Z0
      {"G1 XX12X", "x travel(12,0) "},       // every leading and trailing capital X goes
  };
  for (const auto& c : cases) {
    ReaderFixture f(ReaderVariant::Writer);
    f.reader.readLine(c.command);
    EXPECT_EQ(f.recorder.take(), c.notifications) << c.command;
  }
}

TEST(GlyphLineReader, KeepsCoordinatesAndPenAcrossCommands) {
  ReaderFixture f(ReaderVariant::Writer);
  f.reader.readLine("G1 X1 Y7 Z0");
  f.reader.readLine("G1 X5");
  EXPECT_EQ(f.reader.currentY(), 7);
  EXPECT_EQ(f.reader.penState(), PenState::Lowered);
  f.recorder.take();
  f.reader.readLine("G1 X6");
  EXPECT_EQ(f.recorder.take(), "x draw(6,7) ");
}

TEST(GlyphLineReader, AsksForTheScaleAtEveryCoordinate) {
  ReaderFixture f(ReaderVariant::Writer, 2);
  f.reader.readLine("G0 X3 Y4");
  EXPECT_EQ(f.reader.currentX(), 6);
  f.scale = 0;
  f.reader.readLine("G0 X3 Y4");
  EXPECT_EQ(f.reader.currentX(), 0);
  EXPECT_EQ(f.reader.currentY(), 0);
}

TEST(GlyphLineReader, TheEditorsReaderStepsThePenWithoutASpace) {
  ReaderFixture f(ReaderVariant::Editor);
  f.reader.readLine("G0 X1 Y2 Z4");
  EXPECT_EQ(f.recorder.take(), "travel(1,2) ");  // the editor's reader raises no x/y updates
  f.reader.readLine("Z0");
  EXPECT_EQ(f.recorder.take(), "draw(1,2) ");
  f.reader.readLine("");
  EXPECT_EQ(f.recorder.take(), "draw(1,2) ");
}

}  // namespace
}  // namespace core
