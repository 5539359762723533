/*
 * Pins down the edge cases of cutting: empty tokens between separators, fields past the end, and
 * texts made up only of the trimmed character.
 */
#include "core/text_cutting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(TakeToken, CutsAtTheFirstSeparator) {
  std::string text = "a,,b";
  EXPECT_EQ(takeToken(text, ','), "a");
  EXPECT_EQ(text, ",b");
  EXPECT_EQ(takeToken(text, ','), "");
  EXPECT_EQ(takeToken(text, ','), "b");
  EXPECT_EQ(text, "");
  // Taking from a used-up text is allowed and changes nothing.
  EXPECT_EQ(takeToken(text, ','), "");
  EXPECT_EQ(text, "");
}

TEST(SplitFields, TakesFieldsOrNothing) {
  EXPECT_FALSE(splitFields("G1", ' ', 0, 5).has_value());
  EXPECT_EQ(*splitFields("G0 X1", ' ', 0, 5), (std::vector<std::string>{"G0", "X1", "", "", ""}));
  // Separators are not merged: each leading space ends an empty field, so "G1" is the third.
  EXPECT_EQ(*splitFields("  G1", ' ', 0, 5), (std::vector<std::string>{"", "", "G1", "", ""}));
  EXPECT_EQ(*splitFields("a b c d e f g", ' ', 0, 5),
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // One field is dropped before two are taken.
  EXPECT_EQ(*splitFields("a b c", ' ', 1, 2), (std::vector<std::string>{"b", "c"}));
}

TEST(TrimChar, RemovesOnlyTheEnds) {
  EXPECT_EQ(trimChar("XX12X5XX", 'X'), "12X5");
  EXPECT_EQ(trimChar("x12", 'X'), "x12");
  EXPECT_EQ(trimChar("  a b  "), "a b");
  EXPECT_EQ(trimChar("XXX", 'X'), "");
}

}  // namespace
}  // namespace core
