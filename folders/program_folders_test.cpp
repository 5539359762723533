/*
 * Runs the choice of program folder against an in-memory file system and checks both the folders
 * returned and what was created on the way. Each test starts from a fresh fixture, but within a
 * test the files persist from one choose() to the next, standing for successive starts of the
 * program. The steps inside a test therefore depend on their order.
 */
#include "folders/program_folders.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace folders {
namespace {

namespace fs = std::filesystem;

// Compared as whole text after the copy, so the user's file must keep these bytes, CR LF included.
constexpr const char* kShippedSettings = "[params]\r\nsh=1\r\nkod-opus=Z1\r\n";

// An installed program under /prefix/: /prefix/bin/ without settings, the shipped data in
// /prefix/share/penscribe/; and a user's home folder.
class ProgramFoldersTest : public ::testing::Test {
 protected:
  ProgramFoldersTest() {
    files.addFolder(bin);
    files.addFolder(shared / "Fonts");
    files.addFolder(userHome);
    files.addFile(shared / "pysk.ini", kShippedSettings);
  }
  // The error is cleared first because it is written only on failure; otherwise an earlier message
  // could satisfy a later check. The paths are read at each call, so a test may change them in
  // between.
  std::optional<ProgramFolders> choose(const std::optional<fs::path>& homeOption = std::nullopt) {
    error.clear();
    return chooseProgramFolders(files, {bin, homeOption, userHome}, error);
  }

  testing_support::MemoryFileSystem files;
  fs::path bin = "/prefix/bin";
  fs::path shared = "/prefix/share/penscribe";
  fs::path userHome = "/home/user";
  std::string error;
};

TEST_F(ProgramFoldersTest, AnInstalledProgramLaysOutTheUsersFolderOnFirstRun) {
  const auto folders = choose();
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, "/home/user/Penscribe/");
  EXPECT_EQ(folders->shared, "/prefix/share/penscribe/");
  for (const char* sub : {"G-c", "dat", "Fonts"})
    EXPECT_TRUE(files.isFolder(userHome / "Penscribe" / sub)) << sub;
  EXPECT_EQ(files.file(userHome / "Penscribe/pysk.ini"), kShippedSettings);

  // The user's settings survive the next start, and a deleted folder comes back.
  files.addFile(userHome / "Penscribe/pysk.ini", "[params]\r\nsh=3\r\n");
  files.removeFolder(userHome / "Penscribe/dat");
  ASSERT_TRUE(choose()) << error;
  EXPECT_EQ(files.file(userHome / "Penscribe/pysk.ini"), "[params]\r\nsh=3\r\n");
  EXPECT_TRUE(files.isFolder(userHome / "Penscribe/dat"));
  EXPECT_FALSE(files.file(bin / "pysk.ini"));
}

// A missing shipped file is no failure: the folder is still chosen, just without a pysk.ini.
TEST_F(ProgramFoldersTest, WithoutShippedSettingsTheUsersFolderStartsWithoutSettings) {
  files.remove(shared / "pysk.ini");
  ASSERT_TRUE(choose()) << error;
  EXPECT_FALSE(files.file(userHome / "Penscribe/pysk.ini"));
}

TEST_F(ProgramFoldersTest, AFolderWithItsOwnSettingsIsTheProgramFolderUnlessHomeIsGiven) {
  files.addFile(bin / "pysk.ini", kShippedSettings);
  auto folders = choose();
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, "/prefix/bin/");
  EXPECT_FALSE(files.isFolder(userHome / "Penscribe"));

  // The settings in bin are still there and writable, so this shows that the option is looked at
  // first.
  folders = choose("/elsewhere");
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, "/elsewhere/");
  EXPECT_FALSE(files.isFolder(userHome / "Penscribe"));
  EXPECT_FALSE(files.isFolder("/elsewhere"));  // --home makes no folder of its own

  // A named folder without G-c/ gets one for its output.
  files.addFolder("/elsewhere");
  ASSERT_TRUE(choose("/elsewhere")) << error;
  EXPECT_TRUE(files.isFolder("/elsewhere/G-c"));
  // An earlier choose() already made this folder, so it is removed to make the next call create it
  // again.
  files.removeFolder(bin / "G-c");
  ASSERT_TRUE(choose()) << error;
  EXPECT_TRUE(files.isFolder(bin / "G-c"));

  // Settings the user may not write do not make a program folder.
  files.setWriteProtected(bin / "pysk.ini");
  folders = choose();
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, "/home/user/Penscribe/");

  // A portable folder has no share/ beside it: its own folder holds the shipped data.
  files.removeFolder("/prefix/share");
  // The settings in bin are still write-protected, so the program folder stays the user's; only
  // the shared folder falls back to the executable's.
  EXPECT_EQ(choose()->shared, "/prefix/bin/");
}

TEST_F(ProgramFoldersTest, AUserFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
  // A file already holding the folder's name keeps the subfolders from being made.
  files.addFile(userHome / "Penscribe", "a file, not a folder");
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("Could not create the folder /home/user/Penscribe/"), std::string::npos)
      << error;
  EXPECT_FALSE(files.file(bin / "pysk.ini"));
  EXPECT_FALSE(files.isFolder(bin / "G-c"));

  files.remove(userHome / "Penscribe");
  files.setFolderReadOnly(userHome);
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("Could not create the folder /home/user/Penscribe/"), std::string::npos)
      << error;

  // An empty home is refused before any path is formed from it, hence the different message.
  userHome.clear();
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("No home folder"), std::string::npos) << error;
}

TEST_F(ProgramFoldersTest, AReadOnlyPartOfTheUsersFolderIsNamed) {
  // Laying everything out first leaves the later calls nothing to create, so they fail at the
  // read-only check and not earlier.
  ASSERT_TRUE(choose()) << error;
  // The empty part adds a trailing separator, giving "/home/user/Penscribe/", the form in which
  // the message names the folder itself.
  for (const fs::path part : {"", "G-c", "dat"}) {
    const fs::path path = userHome / "Penscribe" / part;
    files.setFolderReadOnly(path);
    EXPECT_FALSE(choose()) << path;
    EXPECT_NE(error.find("is read-only: " + path.string()), std::string::npos) << error;
    // Lifted again because the check stops at the first read-only path, in the order folder, G-c,
    // dat, pysk.ini; a leftover one would be named in place of the next.
    files.setFolderReadOnly(path, false);
  }
  files.setWriteProtected(userHome / "Penscribe/pysk.ini");
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("is read-only: /home/user/Penscribe/pysk.ini"), std::string::npos) << error;
}

}  // namespace
}  // namespace folders
