/*
 * Checks the text rules with tables of inputs and expected answers, plus step-by-step calls where
 * one call changes the text for the next. Table rows share one assertion, so each prints its input
 * on failure to show which row it was. The mask rows reach both the word search and the general
 * matching loop.
 */
#include "core/text_rules.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// The row with "x%2y" and "Z" cannot use the single pass, since a value holds '%': the first round
// gives "x%2y" and the second "xZy". Rows whose values have no '%' do take the single pass.
TEST(FillTemplate, ReplacesPlaceholdersInOrder) {
  const struct {
    const char* templ;
    std::vector<Value> values;
    const char* expected;
  } cases[] = {
      {"G1 X%1 Y%2", {Value(12.5), Value(20.0)}, "G1 X12.5 Y20"},
      {"%1\\G-c\\%2.nc", {Value("/home/"), Value(1.0)}, "/home/\\G-c\\1.nc"},
      {"100%% %1", {Value(5)}, "100% 5"},
      {"%%1", {Value(5)}, "%1"},
      {"%12 %1", {Value("a")}, "%12 a"},           // %1 is not replaced inside %12
      {"%2%1", {Value("3"), Value("b")}, "b3"},    // a digit inserted for %1 does not hide %2
      {"%1", {Value("x%2y"), Value("Z")}, "xZy"},  // inserted text is searched for later ones
      {"%1|%1", {Value("%1")}, "%1|%1"},           // but not for the same placeholder
      {"[%1]", {Value()}, "[]"},
      {"%1  ", {Value("G0")}, "G0  "},
      {"%3", {Value(1)}, "%3"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.templ, c.values), c.expected) << c.templ;
}

// Masks such as "*Z0*" take the word search, while "*.txt", "?#" and "*G*|" go through the loop.
// "G1 X1| " fails against "*G*|" because the text must end in '|'.
TEST(MatchMask, MatchesWholeTextsWithWildcards) {
  const struct {
    const char* text;
    const char* mask;
    bool ignoreCase;
    bool matches;
  } cases[] = {
      {"G1 X10 Z0", "*Z0*", true, true},
      {"g0 z4", "*Z4*", true, true},
      {"G1 X10 Y5", "*Z0*", true, false},
      {"Z0", "*Z0*", true, true},
      {"g1 z0", "*Z0*", true, true},
      {"g1 z0", "*Z0*", false, false},
      {"", "", true, true},
      {"a", "", true, false},
      {"", "*", true, true},
      {"", "**", false, true},
      {"x.TXT", "*.txt", true, true},
      {"x.txt.bak", "*.txt", true, false},
      {"A1", "?#", false, true},
      {"AB", "?#", false, false},
      {"G1 X1|", "*G*|", true, true},
      {"G1 X1| ", "*G*|", true, false},
      {"\xA8", "\xB8", true, true},               // Ё, ё
      {"\xCF\xD0\xC8", "*\xF0\xE8", true, true},  // ПРИ, *ри     {"aaa", "a*a*a*a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchMask(c.text, c.mask, c.ignoreCase), c.matches) << c.text << " ~ " << c.mask;
  }
}

// The mask ends in 'b', so the word search does not apply. The four 'a's match at once and then
// only the last star moves along the text, about one retry per character, instead of trying every
// placement of every star. No time is asserted, so a slowdown shows only as a long run.
TEST(MatchMask, StaysFastOnLongPathologicalInput) {
  const std::string text(20000, 'a');
  EXPECT_FALSE(matchMask(text, "*a*a*a*a*b", false));
  EXPECT_TRUE(matchMask(text + "b", "*a*a*a*a*b", false));
}

TEST(TakeToken, CutsAtTheFirstSeparator) {
  std::string text = "a,,b";
  EXPECT_EQ(takeToken(text, ','), "a");
  EXPECT_EQ(text, ",b");
  // Two separators in a row hold an empty field between them.
  EXPECT_EQ(takeToken(text, ','), "");
  EXPECT_EQ(takeToken(text, ','), "b");
  EXPECT_EQ(text, "");
  EXPECT_EQ(takeToken(text, ','), "");
  EXPECT_EQ(text, "");
}

TEST(SplitFields, TakesFieldsOrNothing) {
  EXPECT_FALSE(splitFields("G1", ' ', 0, 5).has_value());
  EXPECT_EQ(*splitFields("G0 X1", ' ', 0, 5), (std::vector<std::string>{"G0", "X1", "", "", ""}));
  // Leading separators are not merged: each one ends an empty field.
  EXPECT_EQ(*splitFields("  G1", ' ', 0, 5), (std::vector<std::string>{"", "", "G1", "", ""}));
  EXPECT_EQ(*splitFields("a b c d e f g", ' ', 0, 5),
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // The skipped "a" does not count towards the two fields.
  EXPECT_EQ(*splitFields("a b c", ' ', 1, 2), (std::vector<std::string>{"b", "c"}));
}

TEST(TrimChar, RemovesOnlyTheEnds) {
  EXPECT_EQ(trimChar("XX12X5XX", 'X'), "12X5");
  EXPECT_EQ(trimChar("x12", 'X'), "x12");
  EXPECT_EQ(trimChar("  a b  "), "a b");
  EXPECT_EQ(trimChar("XXX", 'X'), "");
}

// "255\r\n" is longer than its prefix "255" and so not less, and -1.0 against "0" compares as
// reals because the left side is a real.
TEST(CompareValues, TheKindOfTheLeftValueDecides) {
  using R = Relation;
  const struct {
    Value a;
    Value b;
    R relation;
    bool answer;
  } cases[] = {
      {Value(), Value(), R::Equal, true},
      {Value(), Value(), R::Less, true},
      {Value(), Value(""), R::Equal, false},
      {Value(), Value(""), R::NotEqual, false},
      {Value("abc"), Value("ABD"), R::Less, true},
      {Value("abc"), Value("ABC"), R::Equal, false},
      {Value("abc"), Value("ABC"), R::LessOrEqual, true},
      {Value("ab"), Value("abc"), R::Less, true},
      {Value("\r\n"), Value("255"), R::Less, true},
      {Value("255\r\n"), Value("255"), R::Less, false},
      {Value(0), Value(0.4), R::GreaterOrEqual, true},  // 0.4 read as the integer 0
      {Value(0.0), Value(0.4), R::GreaterOrEqual, false},
      {Value(300.0), Value(300.0), R::GreaterOrEqual, true},
      {Value(-1.0), Value("0"), R::Less, true},
      {Value(0), Value(), R::Less, false},
      {Value(16.0), Value(16), R::LessOrEqual, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareValues(c.a, c.b, c.relation), c.answer)
        << c.a.toText() << " vs " << c.b.toText();
  }
}

}  // namespace
}  // namespace core
