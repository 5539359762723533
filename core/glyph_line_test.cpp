/*
 * Checks the walk that callers make over a glyph line, raising k from 0 until a command comes back
 * empty, and the mask that tells defined glyphs from other lines.
 */
#include "core/glyph_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

using Lines = std::vector<std::string>;

TEST(GlyphLine, WalksCommandsUpToTheFirstEmptyOne) {
  const auto walk = [](std::string_view line) {
    Lines commands;
    for (std::size_t k = 0;; ++k) {
      std::string command = glyphCommand(line, k);
      // The only way out of the loop: it relies on every k past the last piece giving an empty
      // string.
      if (command.empty()) return commands;
      commands.push_back(command);
    }
  };
  EXPECT_EQ(walk("A|B|"), (Lines{"A", "B"}));
  EXPECT_EQ(walk("A|B"), (Lines{"A", "B"}));
  // The empty piece at k = 1 stops the walk, so B is not reached.
  EXPECT_EQ(walk("A||B|"), (Lines{"A"}));
  EXPECT_EQ(walk("G0 X1 Y1 Z4"), Lines{});
  EXPECT_EQ(walk("G1 X1 Y1|G0 Z4|"), (Lines{"G1 X1 Y1", "G0 Z4"}));
  EXPECT_EQ(walk(" a |b"), (Lines{" a ", "b"}));  // no spaces are trimmed
  EXPECT_EQ(walk(""), Lines{});
}

TEST(GlyphLine, RecognisesDefinedGlyphs) {
  EXPECT_TRUE(isDefinedGlyph("G1 X1 Y1|G0 Z4|"));
  EXPECT_TRUE(isDefinedGlyph("g1 x1 y1|"));
  EXPECT_FALSE(isDefinedGlyph("G0 X1 Y1 Z4"));
  EXPECT_FALSE(isDefinedGlyph(""));
  EXPECT_FALSE(isDefinedGlyph("X1|"));
}

}  // namespace
}  // namespace core
