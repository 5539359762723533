/*
 * Checks how bytes are cut into lines, with mixed, doubled and missing terminators, and then how a
 * table built from lines is read, changed and written out.
 */
#include "core/glyph_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Index 3 is the first one outside a table of three lines: the call must neither grow it nor
  // store "y", as the next two checks show.
  EXPECT_FALSE(table.replaceLine(3, "y"));
  EXPECT_EQ(table.lineCount(), 3u);
  EXPECT_EQ(table.text(), "\r\nG1 X1|\r\nx\r\n");
  EXPECT_EQ(GlyphTable().text(), "");
}

}  // namespace
}  // namespace core
