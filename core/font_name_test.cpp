/*
 * Runs a table of paths through both functions, covering letter case, a missing dot and dots in
 * folder names: "C:\dir.shom\font" yields "shom\font" because the search does not stop at a
 * backslash.
 */
#include "core/font_name.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(FontName, AcceptsOnlyTheExactExtensionShom) {
  const struct {
    const char* path;
    bool accepted;
    const char* extension;
  } names[] = {
      {"font.shom", true, "shom"},
      {"font.SHOM", false, "SHOM"},
      {"font.Shom", false, "Shom"},
      {"font", false, ""},
      {"C:\\dir.shom\\font", false, "shom\\font"},
      {"C:\\fonts.old\\x.shom", true, "shom"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(isAcceptedFontName(n.path), n.accepted) << n.path;
    EXPECT_EQ(fileExtension(n.path), n.extension) << n.path;
  }
}

}  // namespace
}  // namespace core
