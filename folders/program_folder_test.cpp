/*
 * Checks the paths formed from differently written folder names, the choice between a user's and a
 * shipped font, and when shipped data count as separate. Only the font test needs files, held in
 * memory; the others work on path text alone.
 */
#include "folders/program_folder.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace folders {
namespace {

TEST(ProgramFolder, FormsEveryPathWithOneSeparator) {
  for (const char* given : {"/opt/w", "/opt/w/", "/opt//w///", "/opt/./w"}) {
    const ProgramFolder folder(given);
    EXPECT_EQ(folder.outputFile("1"), "/opt/w/G-c/1.nc") << given;
    EXPECT_EQ(folder.settingsFile(), "/opt/w/pysk.ini") << given;
    EXPECT_EQ(folder.fontFile("1"), "/opt/w/Fonts/1.shom") << given;
    EXPECT_EQ(folder.queueFolder(), "/opt/w/dat") << given;
  }
  EXPECT_EQ(ProgramFolder("w").outputFile("2"), "w/G-c/2.nc");
  // "./" normalises to ".", which disappears once a name is joined to it.
  EXPECT_EQ(ProgramFolder("./").outputFile("2"), "G-c/2.nc");
  // A "%" in the folder's name is a name, not a placeholder.
  EXPECT_EQ(ProgramFolder("/tmp/100%2").outputFile("3"), "/tmp/100%2/G-c/3.nc");
}

TEST(ProgramFolder, AUsersFontOverridesAShippedOneOfTheSameName) {
  testing_support::MemoryFileSystem files;
  files.addFile("/share/penscribe/Fonts/1.shom", "shipped");
  files.addFile("/share/penscribe/Fonts/script.shom", "shipped");
  files.addFile("/home/u/Penscribe/Fonts/script.shom", "the user's");
  const ProgramFolder folder("/home/u/Penscribe/", "/share/penscribe/");
  // In turn: only shipped, present in both folders, and present in neither, where the user's path
  // comes back although no such file exists.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "/share/penscribe/Fonts/1.shom"},
      {"script", "/home/u/Penscribe/Fonts/script.shom"},
      {"none", "/home/u/Penscribe/Fonts/none.shom"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(folder.findFont(files, name), expected) << name;
  }
  // With no shipped folder there is nothing to fall back on, so the folder's own path is returned
  // even though "1.shom" lies only in the shared one.
  EXPECT_EQ(ProgramFolder("/home/u/Penscribe").findFont(files, "1"),
            "/home/u/Penscribe/Fonts/1.shom");
}

TEST(ProgramFolder, NamesTheShippedSettingsAndFontsOnlyWhenTheyLieElsewhere) {
  EXPECT_EQ(ProgramFolder("/home/u/Penscribe/", "/share/penscribe/").shippedSettingsFile(),
            "/share/penscribe/pysk.ini");
  EXPECT_EQ(ProgramFolder("/home/u/Penscribe/", "/share/penscribe/").shippedFontsFolder(),
            "/share/penscribe/Fonts");
  // The two names differ only in the trailing separator, so they must be recognised as the same
  // folder and yield empty paths.
  EXPECT_EQ(ProgramFolder("/opt/w", "/opt/w/").shippedSettingsFile(), "");
  EXPECT_EQ(ProgramFolder("/opt/w", "/opt/w/").shippedFontsFolder(), "");
  EXPECT_EQ(ProgramFolder("/opt/w").shippedSettingsFile(), "");
  EXPECT_EQ(ProgramFolder("/opt/w").shippedFontsFolder(), "");
}

}  // namespace
}  // namespace folders
