/*
 * Runs matchMask over a table of texts and masks, covering its plain search for "*word*" masks as
 * well as the general wildcard walk, then over a long text that would punish a matcher retrying
 * every star.
 */
#include "core/match_mask.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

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
      {"\xCF\xD0\xC8", "*\xF0\xE8", true, true},  // ПРИ, *ри
      {"aaa", "a*a*a*a", false, false},           // each a of the mask needs a character of its own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchMask(c.text, c.mask, c.ignoreCase), c.matches) << c.text << " ~ " << c.mask;
  }
}

TEST(MatchMask, StaysFastOnLongPathologicalInput) {
  // After four letters have met the four a's of the mask, only the last star is retried: b is
  // compared once with each remaining letter, about 20000 steps, where trying all placements of
  // the stars would not finish in reasonable time.
  const std::string text(20000, 'a');
  EXPECT_FALSE(matchMask(text, "*a*a*a*a*b", false));
  EXPECT_TRUE(matchMask(text + "b", "*a*a*a*a*b", false));
}

}  // namespace
}  // namespace core
