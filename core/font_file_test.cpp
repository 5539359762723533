/*
 * Tests reading and writing font files on an in-memory file system. Bytes go in with addFile and
 * through readFontFile; the tests then compare the file written from the table, or the table's own
 * lines.
 */
#include "core/font_file.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_file_system.h"

namespace core {
namespace {

class FontFileTest : public ::testing::Test {
 protected:
  testing_support::MemoryFileSystem files_;
  const std::filesystem::path dir_ = "/fonts";
};

TEST_F(FontFileTest, SavesAnUnchangedCrLfFontByteForByte) {
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    bytes += (i == 65 ? "G0 X1 Y1 Z4|G1 Z0|" : "") + std::string("\r\n");
  const auto path = dir_ / "a.shom";
  files_.addFile(path, bytes);
  const auto table = readFontFile(files_, path);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->lineCount(), 256u);
  ASSERT_TRUE(writeFontFile(files_, dir_ / "b.shom", *table));
  EXPECT_EQ(files_.file(dir_ / "b.shom"), bytes);
}

TEST_F(FontFileTest, NormalisesTerminatorsAndIgnoresFolders) {
  // The lone CR becomes CR LF, and the last line gains the terminator it lacked.
  files_.addFile(dir_ / "cr.shom", "a\rb");
  ASSERT_TRUE(writeFontFile(files_, dir_ / "out.shom", *readFontFile(files_, dir_ / "cr.shom")));
  EXPECT_EQ(files_.file(dir_ / "out.shom"), "a\r\nb\r\n");
  EXPECT_FALSE(readFontFile(files_, dir_));
  EXPECT_FALSE(readFontFile(files_, dir_ / "missing.shom"));
}

TEST_F(FontFileTest, ReadsHugeAndOddFilesInLinearTime) {
  // NOLINTNEXTLINE(bugprone-string-constructor): the huge line is the point of the test
  std::string bytes(10'000'000, 'G');  // one 10 MB line
  bytes += "\r";
  for (int i = 0; i < 100'000; ++i) bytes += "|\n\r";
  files_.addFile(dir_ / "big.shom", bytes);
  const auto table = readFontFile(files_, dir_ / "big.shom");
  ASSERT_TRUE(table);
  // The first CR ends the huge line and each of the 100,000 repeats ends one more; an LF before a
  // CR stays in its line, hence "|\n" below.
  EXPECT_EQ(table->lineCount(), 100'001u);
  EXPECT_EQ(table->line(0).size(), 10'000'000u);
  EXPECT_EQ(table->line(100'000), "|\n");
}

}  // namespace
}  // namespace core
