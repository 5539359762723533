#include "core/glyph_table.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "testing/temp_dir.h"

namespace core {
namespace {

using Lines = std::vector<std::string>;

TEST(GlyphTable, SplitsFileBytesIntoLines) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a\nb\n"}},  // LF alone is an ordinary character
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\r\n", {"a", ""}},
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // nothing after a NUL is read
  };
  for (const auto& c : cases) EXPECT_EQ(GlyphTable::fromBytes(c.bytes).lines(), c.lines);
}

TEST(GlyphTable, LooksUpReplacesAndFormsItsText) {
  GlyphTable table(Lines{"", "G1 X1|", ""});
  EXPECT_EQ(table.line(1), "G1 X1|");
  EXPECT_EQ(table.line(-1), "");
  EXPECT_EQ(table.line(3), "");
  EXPECT_TRUE(table.replaceLine(2, "x"));
  EXPECT_FALSE(table.replaceLine(3, "y"));
  EXPECT_EQ(table.lineCount(), 3u);
  EXPECT_EQ(table.text(), "\r\nG1 X1|\r\nx\r\n");
  EXPECT_EQ(GlyphTable().text(), "");
}

TEST(GlyphTable, WalksCommandsUpToTheFirstEmptyOne) {
  const auto walk = [](std::string_view line) {
    Lines commands;
    for (std::size_t k = 0;; ++k) {
      std::string command = glyphCommand(line, k);
      if (command.empty()) return commands;
      commands.push_back(command);
    }
  };
  EXPECT_EQ(walk("A|B|"), (Lines{"A", "B"}));
  EXPECT_EQ(walk("A|B"), (Lines{"A", "B"}));
  EXPECT_EQ(walk("A||B|"), (Lines{"A"}));
  EXPECT_EQ(walk("G0 X1 Y1 Z4"), Lines{});
  EXPECT_EQ(walk("G1 X1 Y1|G0 Z4|"), (Lines{"G1 X1 Y1", "G0 Z4"}));
  EXPECT_EQ(walk(" a |b"), (Lines{" a ", "b"}));  // no spaces are trimmed
  EXPECT_EQ(walk(""), Lines{});
}

TEST(GlyphTable, RecognisesDefinedGlyphsAndAcceptedNames) {
  EXPECT_TRUE(isDefinedGlyph("G1 X1 Y1|G0 Z4|"));
  EXPECT_TRUE(isDefinedGlyph("g1 x1 y1|"));
  EXPECT_FALSE(isDefinedGlyph("G0 X1 Y1 Z4"));
  EXPECT_FALSE(isDefinedGlyph(""));
  EXPECT_FALSE(isDefinedGlyph("X1|"));

  const struct {
    const char* path;
    bool accepted;
    const char* extension;
  } names[] = {
      {"font.shom", true, "shom"},
      {"font.SHOM", false, "SHOM"},
      {"font.Shom", false, "Shom"},
      {"font", false, ""},
      {"C:\\dir.shom\\font", false, "shom\\font"},
      {"C:\\fonts.old\\x.shom", true, "shom"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(isAcceptedFontName(n.path), n.accepted) << n.path;
    EXPECT_EQ(fileExtension(n.path), n.extension) << n.path;
  }
}

class FontFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
};

TEST_F(FontFileTest, SavesAnUnchangedCrLfFontByteForByte) {
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    bytes += (i == 65 ? "G0 X1 Y1 Z4|G1 Z0|" : "") + std::string("\r\n");
  const auto path = dir_.path() / "a.shom";
  ASSERT_TRUE(writeFileAtomically(path, bytes));
  const auto table = readFontFile(path);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->lineCount(), 256u);
  ASSERT_TRUE(writeFontFile(dir_.path() / "b.shom", *table));
  EXPECT_EQ(readWholeFile(dir_.path() / "b.shom"), bytes);
}

TEST_F(FontFileTest, NormalisesTerminatorsAndIgnoresFolders) {
  ASSERT_TRUE(writeFileAtomically(dir_.path() / "cr.shom", "a\rb"));
  ASSERT_TRUE(writeFontFile(dir_.path() / "out.shom", *readFontFile(dir_.path() / "cr.shom")));
  EXPECT_EQ(readWholeFile(dir_.path() / "out.shom"), "a\r\nb\r\n");
  EXPECT_FALSE(readFontFile(dir_.path()));
  EXPECT_FALSE(readFontFile(dir_.path() / "missing.shom"));
}

TEST_F(FontFileTest, ReadsHugeAndOddFilesInLinearTime) {
  std::string bytes(10'000'000, 'G');  // one 10 MB line
  bytes += "\r";
  for (int i = 0; i < 100'000; ++i) bytes += "|\n\r";
  ASSERT_TRUE(writeFileAtomically(dir_.path() / "big.shom", bytes));
  const auto table = readFontFile(dir_.path() / "big.shom");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->lineCount(), 100'001u);
  EXPECT_EQ(table->line(0).size(), 10'000'000u);
  EXPECT_EQ(table->line(100'000), "|\n");
}

}  // namespace
}  // namespace core
