#include "writer/engine/text/missing_characters.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

TEST(MissingCharactersTest, NamesEachCharacterWithoutAGlyphOnceInOrder) {
  std::vector<std::string> lines(256);
  lines['A'] = "G0 X1 Y0 Z4|G1 Z0|G1 X1 Y5|G0 Z4|";
  lines[' '] = "G0 X5 Y0 Z4|";  // a space draws nothing but is a glyph
  lines['B'] = "G0 X1 Y0 Z4";   // no "|": its walk ends at once
  lines['C'] = "|G1 X1 Y1|";    // an empty first command ends the walk too
  const core::GlyphTable font(lines);
  struct Case {
    std::string text;
    std::vector<unsigned char> missing;
  };
  const Case cases[] = {
      {"A A", {}},
      {"ABBA\r\nCA\tA", {'B', 'C'}},  // line breaks and tabs are no characters to draw
      {"\xC6x\xC6", {0xC6, 'x'}},     // Ж twice is named once
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(missingCharacters(c.text, font), c.missing) << c.text;
  // Codes beyond a short font's last line are missing too.
  EXPECT_EQ(missingCharacters("A", core::GlyphTable({"x"})), (std::vector<unsigned char>{'A'}));
}

}  // namespace
}  // namespace writer
