/*
 * Feeds small tables to the parser and compares the rows, or the exact message with its line
 * number, with what is expected.
 */
#include "fontmaking/glyph_mapping.h"

#include <gtest/gtest.h>

namespace fontmaking {
namespace {

TEST(GlyphMappingTest, ReadsRowsByHeaderNamesAndLeavesOutUnusedGlyphs) {
  // The extra first column shifts the others by one, quotes and backslashes in it are plain text,
  // and the lines end in either way. The row with "-" and the empty line give no row.
  const auto rows = parseGlyphMapping(
      "note\tfont\tascii_code\tcp1251_code\r\n"
      "x\tcyrillic\t65\t192\r\n"
      "\tcyrillic\t69\t-\r\n"
      "\"\\\tcyrilc_1\t127\t176\r\n"
      "\n");
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (std::vector<GlyphMapping>{{"cyrillic", 65, 192}, {"cyrilc_1", 127, 176}}));
}

TEST(GlyphMappingTest, MalformedTablesAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each table has a single fault, so the message expected can come from only one check.
  const Case cases[] = {
      {"font\tascii_code\n", "line 1: no column \"cp1251_code\""},
      {"font\tascii_code\tcp1251_code\ncyrillic\t65\n", "line 2: 2 fields where the header has 3"},
      {"font\tascii_code\tcp1251_code\ncyrillic\t65\t192\ncyrillic\tA\t192\n",
       "line 3: slot is not a number 0..255"},
      {"font\tascii_code\tcp1251_code\ncyrillic\t65\t256\n",
       "line 2: code is neither \"-\" nor a number 0..255"},
      {"font\tascii_code\tcp1251_code\ncyrillic\t65\t-5\n",
       "line 2: code is neither \"-\" nor a number 0..255"},
      {"font\tascii_code\tcp1251_code\n\t65\t192\n", "line 2: empty font name"},
  };
  for (const Case& c : cases) {
    // Starts empty for each case, so a message left from the case before cannot match.
    std::string error;
    EXPECT_FALSE(parseGlyphMapping(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace fontmaking
