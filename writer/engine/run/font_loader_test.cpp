/*
 * Drives the loader on a virtual clock with an in-memory file system, and checks the exact
 * sequence of commands and done signals it delivers. The fixture is itself the listener: both of
 * its loaders write to one log, which walk clears, fills by running the clock until it is idle,
 * and returns. The tick count of the last walk is kept beside it for the checks of pace.
 */
#include "writer/engine/run/font_loader.h"

#include <gtest/gtest.h>

#include "core/virtual_clock.h"
#include "testing/memory_file_system.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

class FontLoaderTest : public ::testing::Test, public FontListener {
 protected:
  void onCommand(const core::ParsedCommand& command) override {
    log_ += "[" + std::string(command.text) + "]";
  }
  void onGlyphDone() override {
    log_ += "done";
    if (onDone_) onDone_();
  }
  void load(const std::vector<std::pair<int, std::string>>& glyphs) {
    files_.addFile(dir_ / "f.shom", testing::fontText(glyphs));
    font_.loadFont(dir_ / "f.shom");
    wholeGlyphs_.loadFont(dir_ / "f.shom");
  }
  std::string walk(int code) { return walk(font_, code); }
  std::string walk(FontLoader& font, int code) {
    log_.clear();
    font.selectGlyph(code);
    font.startWalk();
    ticks_ = clock_.runUntilIdle();
    return log_;
  }

  // Declaration order matters: the loaders hold references to the folder, files, clock and
  // questions, so these are constructed before them and destroyed after them.
  const std::filesystem::path dir_ = "/fonts";
  const folders::ProgramFolder programFolder_{dir_};
  testing_support::MemoryFileSystem files_;
  core::VirtualClock clock_;
  testing::RecordingQuestions questions_;
  FontLoader font_{programFolder_, files_, clock_, questions_, *this};
  FontLoader wholeGlyphs_{programFolder_, files_, clock_,
                          questions_,     *this,  GlyphPace::WholeGlyphAtOnce};
  std::string log_;
  std::uint64_t ticks_ = 0;
  std::function<void()> onDone_;
};

TEST_F(FontLoaderTest, WalksOneCommandPerTickAndEndsWithTheEmptyOne) {
  load({{65, "A|B|"}, {66, "A||B|"}, {67, "G0 X1 Y1 Z4"}});
  EXPECT_EQ(walk(65), "[A][B]done[]");
  // One tick each for A and B, and a third that finds no command left and ends the walk.
  EXPECT_EQ(ticks_, 3u);
  EXPECT_EQ(walk(66), "[A]done[]");
  EXPECT_EQ(walk(67), "done[]");  // no "|": nothing to draw
  EXPECT_EQ(walk(68), "done[]");
  EXPECT_EQ(walk(1000), "done[]");
  // A negative code is caught before it is cast to an index.
  EXPECT_EQ(walk(-1), "done[]");
}

TEST_F(FontLoaderTest, TheNextGlyphCanStartFromTheDoneSignal) {
  load({{65, "A|"}, {66, "B|"}});
  onDone_ = [this] {
    onDone_ = nullptr;
    font_.selectGlyph(66);
    font_.startWalk();
  };
  // The empty command that ends A comes after B is already selected, and B's first command waits
  // for a tick of its own.
  EXPECT_EQ(walk(65), "[A]done[][B]done[]");
}

TEST_F(FontLoaderTest, AtTheWholeGlyphPaceWalksTheSameCommandsAtOneTick) {
  load({{65, "A|B|C|"}, {66, "A||B|"}, {67, "D|"}});
  EXPECT_EQ(walk(wholeGlyphs_, 65), "[A][B][C]done[]");
  EXPECT_EQ(ticks_, 1u);
  EXPECT_EQ(walk(wholeGlyphs_, 66), "[A]done[]");
  EXPECT_EQ(walk(wholeGlyphs_, 1000), "done[]");
  onDone_ = [this] {
    onDone_ = nullptr;
    wholeGlyphs_.selectGlyph(67);
    wholeGlyphs_.startWalk();
  };
  EXPECT_EQ(walk(wholeGlyphs_, 65), "[A][B][C]done[][D]done[]");
  // A walk started from the done signal gets its own tick, so two whole glyphs take two.
  EXPECT_EQ(ticks_, 2u);
}

TEST_F(FontLoaderTest, KeepsTheOldFontWhenAPathIsMissing) {
  load({{65, "A|"}});
  font_.loadFont(dir_ / "missing.shom");
  // Now the path exists, but as a folder, so the second load fails for another reason than the
  // first.
  files_.addFolder(dir_);
  font_.loadFont(dir_);
  EXPECT_EQ(walk(65), "[A]done[]");
}

TEST_F(FontLoaderTest, WarnsWhenTheFontTextSortsBelow255) {
  const struct {
    std::string fileText;
    bool warns;
  } cases[] = {
      {"", true},       {"\r\nG|", true},  {"255\r\n", false},  {"1x\r\n", true}, {" a\r\n", true},
      {"24\r\n", true}, {"26\r\n", false}, {"Font\r\n", false}, {"25\r\n", true}, {"2550", false},
  };
  for (const auto& c : cases) {
    files_.addFile(dir_ / "c.shom", c.fileText);
    // A new loader for each case, so that none can pass on the font of the one before.
    FontLoader font(programFolder_, files_, clock_, questions_, *this);
    font.loadFont(dir_ / "c.shom");
    questions_.log.clear();
    font.checkFontSelected("typed");
    EXPECT_EQ(questions_.log, c.warns ? std::vector<std::string>{"font not selected [typed]"}
                                      : std::vector<std::string>{})
        << c.fileText;
  }
}

}  // namespace
}  // namespace writer
