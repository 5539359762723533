#include "editor/engine/character_list.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(CharacterListTest, DefinedGlyphsShowTheirCharacterOthersTheLineAndASpace) {
  std::vector<std::string> lines(1000);
  lines[0] = "G0 X1 Y1 Z4|";  // defined, but code 0 has no visible character
  lines[1] = "A";             // undefined: the line and a space
  lines[2] = "G0 X1 Y1 Z4";   // one command without "|": undefined
  lines[3] = "g1 x1 y1|";     // the pattern ignores case
  lines[4] = "G1 X1|G0 Z4";   // does not end with "|"
  lines[5] = "50%2 off";      // the line is inserted for %1, so its %2 is filled too
  lines[65] = "G0 X1 Y1 Z4|G1 Z0|";
  lines[192] = "G1 Z0|";    // Windows-1251 'А'
  lines[321] = "G1 Z0|";    // past 255: variant 2 of 'A'
  lines[833] = "G1 Z0|";    // variant 4 of 'A'
  lines[512] = "G1 Z0|";    // variant 3 of code 0
  lines[322] = "G1 X1|G0";  // damaged lines past 255 show as lines
  lines[323] = std::string(5000, 'G');
  const auto entries = characterListEntries(core::GlyphTable(lines));

  ASSERT_EQ(entries.size(), lines.size());
  EXPECT_EQ(entries[0], "");
  EXPECT_EQ(entries[1], "A ");
  EXPECT_EQ(entries[2], "G0 X1 Y1 Z4 ");
  EXPECT_EQ(entries[3], "\x03");
  EXPECT_EQ(entries[4], "G1 X1|G0 Z4 ");
  EXPECT_EQ(entries[5], "50 off ");
  EXPECT_EQ(entries[6], " ");  // an empty line
  EXPECT_EQ(entries[65], "A");
  EXPECT_EQ(entries[192], "\xC0");
  EXPECT_EQ(entries[321], "A, variant 2");
  EXPECT_EQ(entries[833], "A, variant 4");
  EXPECT_EQ(entries[512], ", variant 3");
  EXPECT_EQ(entries[322], "G1 X1|G0 ");
  EXPECT_EQ(entries[323], std::string(kLongestListEntry - 1, 'G') + "\x85");
  EXPECT_EQ(entries[999], " ");
}

TEST(CharacterListTest, EmptyStoreGivesNoEntries) {
  EXPECT_TRUE(characterListEntries(core::GlyphTable()).empty());
}

}  // namespace
}  // namespace editor
