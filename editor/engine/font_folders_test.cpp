/*
 * Checks the choice of font folders over sets of folders in memory: which one the dialog starts in
 * and whether the shipped fonts are reported.
 */
#include "editor/engine/font_folders.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace editor {
namespace {

TEST(FontFoldersTest, StartsInTheUsersFontsAndFindsTheShippedOnes) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;
    const char* start;
    std::optional<const char*> shipped;
  };
  // In the third case the shared data folder exists but has no Fonts in it. The Fonts folder
  // beside the executable must then be ignored, so the start falls back to ".".
  const Case cases[] = {
      {"installed, with the user's fonts",
       {"/usr/share/penscribe/Fonts", "/home/u/Penscribe/Fonts"},
       "/home/u/Penscribe/Fonts",
       "/usr/share/penscribe/Fonts"},
      {"installed, before the writer ever ran",
       {"/usr/share/penscribe/Fonts"},
       "/usr/share/penscribe/Fonts",
       "/usr/share/penscribe/Fonts"},
      {"shared data without fonts", {"/usr/bin/Fonts", "/usr/share/penscribe"}, ".", std::nullopt},
      {"nothing at all", {}, ".", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::MemoryFileSystem files;
    for (const char* folder : c.folders) files.addFolder(folder);
    const FontFolders found = findFontFolders(files, "/usr/bin", "/home/u");
    EXPECT_EQ(found.start, c.start);
    // Both sides are made optional paths, so a folder that was not found compares equal only to
    // nullopt.
    EXPECT_EQ(found.shipped,
              c.shipped ? std::optional<std::filesystem::path>(*c.shipped) : std::nullopt);
  }
  // A program run from its own folder finds its fonts beside it.
  testing_support::MemoryFileSystem files;
  files.addFolder("/opt/pen/Fonts");
  // The empty home also covers the branch that skips the user's fonts.
  EXPECT_EQ(findFontFolders(files, "/opt/pen", "").start, "/opt/pen/Fonts");
}

}  // namespace
}  // namespace editor
