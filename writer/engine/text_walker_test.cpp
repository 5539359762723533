#include "writer/engine/text_walker.h"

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
  };
  for (const auto& c : cases) EXPECT_EQ(walkTextOf(c.content), c.walk) << c.content;
}

struct Recorder : TextWalkerListener {
  void characterReady(const std::string& c) override { log += c; }
  void textEnded() override { log += "<end>"; }
  void textEdited(const std::string& text) override { log += "<edited " + text + ">"; }
  void textReplaced(const std::string& text) override { log += "<replaced " + text + ">"; }
  std::string log;
};

TEST(TextWalker, StepsThroughTheTextAndStartsOverAfterItsEnd) {
  Recorder recorder;
  testing_support::MemoryFileSystem files;
  TextWalker walker(files, recorder);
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
  TextWalker walker(files, recorder);
  files.addFile(dir / "a.txt", std::string("ab\0cd", 5));
  EXPECT_TRUE(walker.loadTextFile(dir / "a.txt"));
  EXPECT_EQ(walker.text(), "ab");
  files.addFile(dir / "ru.txt", "Да\n");
  EXPECT_TRUE(walker.loadTextFile(dir / "ru.txt"));
  EXPECT_EQ(walker.text(), "\xC4\xE0\n");
  EXPECT_FALSE(walker.loadTextFile(dir / "missing.txt"));
  EXPECT_FALSE(walker.loadTextFile(dir));
  EXPECT_EQ(walker.text(), "\xC4\xE0\n");
  EXPECT_EQ(recorder.log, "<replaced ab><replaced \xC4\xE0\n>");
}

}  // namespace
}  // namespace writer
