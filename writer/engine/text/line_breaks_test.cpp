#include "writer/engine/text/line_breaks.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

TEST(LineBreaks, EveryKindOfBreakBecomesOneLineFeed) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"ab", "ab"},
      {"a\r\nb", "a\nb"},
      {"a\rb", "a\nb"},
      {"a\nb", "a\nb"},
      {"a\n\rb", "a\n\nb"},    // LF CR is two breaks
      {"a\r\r\nb", "a\n\nb"},  // a lone CR, then CR LF
      {"\r\n\r\n", "\n\n"},
      {"a\r", "a\n"},  // a CR at the very end
  };
  for (const auto& c : cases) EXPECT_EQ(withLineFeeds(c.text), c.expected) << c.text;
}

TEST(LineBreaks, EditedTextGetsWindowsBreaks) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""}, {"ab", "ab"}, {"a\nb", "a\r\nb"}, {"\n\n", "\r\n\r\n"}, {"a\n", "a\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(withCrLfBreaks(c.text), c.expected) << c.text;
  // What the text area shows and gives back is the text with Windows breaks.
  EXPECT_EQ(withCrLfBreaks(withLineFeeds("a\rb\nc\r\nd")), "a\r\nb\r\nc\r\nd");
}

}  // namespace
}  // namespace writer
