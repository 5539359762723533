#include "writer/engine/text/text_walker.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace writer {
namespace {

TEST(WalkText, WalksEveryBreakAsCrLfAndDropsASingleFinalOne) {
  const struct {
    std::string content;
    std::string walk;
  } cases[] = {
      {"", ""},
      {"AB", "AB"},
      {"A\r\nB", "A\r\nB"},
      {"A\r\n", "A"},              // one final break is not walked
      {"A\r\n\r\n", "A\r\n\r\n"},  // two or more are all walked
      {"A\nB\n", "A\nB\n"},        // a lone LF is an ordinary character
      {"A\rB", "A\r\nB"},          // a lone CR is a break
      {"\r\n", "\r\n"},
      {"\r", "\r\n"},
      {"A\r\r", "A\r\n\r\n"},
      {"x\r\n\r", "x\r\n\r\n"},
      {"A\n\r\n", "A\n"},
      {"\r\rB\r", "\r\n\r\nB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(walkTextOf(c.content), c.walk) << c.content;
    // The cursor reads the same walk in place, in order and at any position.
    WalkCursor cursor;
    cursor.reset(c.content);
    ASSERT_EQ(cursor.length(), c.walk.size()) << c.content;
    std::string walked;
    for (std::size_t position = 1; position <= cursor.length(); ++position) {
      walked += cursor.at(position);
    }
    EXPECT_EQ(walked, c.walk) << c.content;
    for (std::size_t position = cursor.length(); position >= 1; --position) {
      EXPECT_EQ(cursor.at(position), c.walk[position - 1]) << c.content << " at " << position;
    }
  }
}

struct Recorder : TextWalkerListener {
  void characterReady(const std::string& c) override { log += c; }
  void textEnded() override { log += "<end>"; }
  void textEdited(const std::string& text) override { log += "<edited " + text + ">"; }
  void textReplaced(std::string_view text) override {
    log += "<replaced " + std::string(text) + ">";
  }
  std::string log;
};

TEST(TextWalker, StepsThroughTheTextAndStartsOverAfterItsEnd) {
  Recorder recorder;
  testing_support::MemoryFileSystem files;
  ImmediateTextFileReader reader(files);
  TextWalker walker(reader, recorder);
  walker.editText("AB");
  for (int i = 0; i < 4; ++i) walker.step();
  EXPECT_EQ(recorder.log, "<edited AB>AB<end>A");
  // An edit during the run counts from the next step; shortening it ends the text.
  walker.editText("X");
  walker.step();
  EXPECT_EQ(recorder.log, "<edited AB>AB<end>A<edited X><end>");
  walker.editText("");
  EXPECT_EQ(recorder.log, "<edited AB>AB<end>A<edited X><end>");  // an empty edit says nothing
}

TEST(TextWalker, LoadsFilesUpToANulAndConvertsUtf8) {
  const std::filesystem::path dir = "/texts";
  testing_support::MemoryFileSystem files;
  Recorder recorder;
  ImmediateTextFileReader reader(files);
  TextWalker walker(reader, recorder);
  const auto load = [&](const std::filesystem::path& path) {
    bool loaded = false;
    walker.loadTextFile(path, [&](bool done) { loaded = done; });
    return loaded;
  };
  files.addFile(dir / "a.txt", std::string("ab\0cd", 5));
  EXPECT_TRUE(load(dir / "a.txt"));
  EXPECT_EQ(walker.text(), "ab");
  files.addFile(dir / "ru.txt", "Да\n");
  EXPECT_TRUE(load(dir / "ru.txt"));
  EXPECT_EQ(walker.text(), "\xC4\xE0\n");
  EXPECT_FALSE(load(dir / "missing.txt"));
  EXPECT_FALSE(load(dir));
  EXPECT_EQ(walker.text(), "\xC4\xE0\n");
  EXPECT_EQ(recorder.log, "<replaced ab><replaced \xC4\xE0\n>");
}

}  // namespace
}  // namespace writer
