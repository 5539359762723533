#include "core/font_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_io.h"
#include "testing/temp_dir.h"

namespace core {
namespace {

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
