#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Cp1251, RoundTripsEveryAssignedByteThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    EXPECT_EQ(cp1251::fromUnicode(cp1251::toUnicode(static_cast<unsigned char>(b))), b) << b;
  }
  EXPECT_EQ(cp1251::toUnicode(0xC0), U'А');
  EXPECT_EQ(cp1251::toUnicode(0xA8), U'Ё');
  EXPECT_EQ(cp1251::fromUnicode(U'€'), 0x88);
  EXPECT_EQ(cp1251::fromUnicode(U'中'), '?');
}

TEST(Cp1251, LowerCasesLatinAndCyrillic) {
  EXPECT_EQ(cp1251::toLower(std::string_view("AZ az 09")), "az az 09");
  EXPECT_EQ(cp1251::toLower(cp1251::fromUtf8("ПРИВЕТ ЁЖ Її")), cp1251::fromUtf8("привет ёж її"));
}

TEST(Cp1251, ConvertsUtf8BothWays) {
  const std::string bytes = cp1251::fromUtf8("Привет, world");
  EXPECT_EQ(bytes.size(), 13u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCF);
  EXPECT_EQ(cp1251::toUtf8(bytes), "Привет, world");
  EXPECT_EQ(cp1251::fromUtf8("a\xFF"
                             "b"),
            "a?b");  // a broken sequence is one '?'
}

// The characters fromUtf8 turns into '?' are named, each once; a '?' of the text is not one.
TEST(Cp1251, NamesTheCharactersAUtf8TextFileLosesToQuestionMarks) {
  const struct {
    const char* name;
    std::string bytes;
    std::u32string outside;
  } cases[] = {
      {"ASCII", "plain? text", U""},
      {"Cyrillic only", "\xD0\x96\xD0\xB8", U""},
      {"a half, a Chinese character, again", "I\xC2\xBDI\xE4\xB8\xAD\xC2\xBD?", U"\u00BD\u4E2D"},
      {"after a byte-order mark", "\xEF\xBB\xBF\xE2\x82\xBD", U"\u20BD"},
      {"not UTF-8: Windows-1251 bytes", "\xC6\xE9", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(cp1251::outsideCodePage(c.bytes), c.outside) << c.name;
  EXPECT_EQ(cp1251::characterToUtf8(U'\u4E2D'), "\xE4\xB8\xAD");
}

TEST(Cp1251, DecodesTextFilesOnlyWhenTheyAreUtf8) {
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"plain\nascii", "plain\nascii"},
      {"\xD0\x9F\xD0\xB8", "\xCF\xE8"},          // UTF-8 "Пи"
      {"\xEF\xBB\xBFHi", "Hi"},                  // byte-order mark
      {"\xEF\xBB\xBF\xE8", "\xEF\xBB\xBF\xE8"},  // a mark before Windows-1251 bytes: kept
      {"\xCF\xF0\xE8", "\xCF\xF0\xE8"},          // already Windows-1251
      {"\xD0\x9F\xFF", "\xD0\x9F\xFF"},          // not valid UTF-8: taken as it is
      {"\xED\xA0\x80", "\xED\xA0\x80"},          // an encoded surrogate is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(cp1251::decodeTextFile(c.bytes), c.expected);
}

}  // namespace
}  // namespace core
