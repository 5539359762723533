/*
 * Runs chooseProgramFolders against real files in a temporary directory and checks both the
 * returned paths and what was made on disk. The fixture builds an installed layout before each
 * test; a test then alters that tree and calls choose() again, so later expectations build on what
 * earlier calls left behind. The cases cover a given home option, the executable's own folder and
 * the user's home, with the errors of the last.
 */
#include "writer/engine/program_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/disk_file_system.h"
#include "testing/temp_dir.h"

namespace writer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShippedSettings = "[params]\r\nsh=1\r\nkod-opus=Z1\r\n";

// An installed program under prefix/: prefix/bin/ without settings, the shipped data in
// prefix/share/penscribe/; and a user's home folder.
class ProgramFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin);
    fs::create_directories(shared / "Fonts");
    fs::create_directories(userHome);
    // bin gets no pysk.ini here, so choose() falls through to the user's home until a test writes
    // one there.
    ASSERT_TRUE(core::DiskFileSystem().writeFile(shared / "pysk.ini", kShippedSettings));
  }
  // The error is cleared first because chooseProgramFolders sets it only on failure; a message
  // from an earlier call would otherwise linger.
  std::optional<ProgramFolders> choose(std::optional<fs::path> homeOption = std::nullopt) {
    error.clear();
    return chooseProgramFolders({bin, homeOption, userHome}, error);
  }

  // Must stay ahead of the paths below, which are initialised from it in declaration order.
  testing_support::TempDir dir;
  fs::path bin = dir / "prefix/bin";
  fs::path shared = dir / "prefix/share/penscribe";
  fs::path userHome = dir / "home";
  std::string error;
};

TEST_F(ProgramFoldersTest, AnInstalledProgramLaysOutTheUsersFolderOnFirstRun) {
  const auto folders = choose();
  ASSERT_TRUE(folders) << error;
  // The trailing slash is part of the result: a path with it compares unequal to one without.
  EXPECT_EQ(folders->program, (userHome / "Penscribe/").string());
  EXPECT_EQ(folders->shared, (shared.string() + "/"));
  for (const char* sub : {"G-c", "dat", "Fonts"})
    EXPECT_TRUE(fs::is_directory(userHome / "Penscribe" / sub)) << sub;
  EXPECT_EQ(core::DiskFileSystem().readBytes(userHome / "Penscribe/pysk.ini"), kShippedSettings);

  // The user's settings survive the next start, and a deleted folder comes back.
  ASSERT_TRUE(
      core::DiskFileSystem().writeFile(userHome / "Penscribe/pysk.ini", "[params]\r\nsh=3\r\n"));
  fs::remove(userHome / "Penscribe/dat");
  ASSERT_TRUE(choose()) << error;
  EXPECT_EQ(core::DiskFileSystem().readBytes(userHome / "Penscribe/pysk.ini"),
            "[params]\r\nsh=3\r\n");
  EXPECT_TRUE(fs::is_directory(userHome / "Penscribe/dat"));
  EXPECT_FALSE(fs::exists(bin / "pysk.ini"));
}

TEST_F(ProgramFoldersTest, AFolderWithItsOwnSettingsIsTheProgramFolderUnlessHomeIsGiven) {
  ASSERT_TRUE(core::DiskFileSystem().writeFile(bin / "pysk.ini", kShippedSettings));
  auto folders = choose();
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, bin.string() + "/");
  EXPECT_FALSE(fs::exists(userHome / "Penscribe"));

  folders = choose(dir / "elsewhere");
  ASSERT_TRUE(folders) << error;
  EXPECT_EQ(folders->program, (dir / "elsewhere/").string());
  EXPECT_FALSE(fs::exists(userHome / "Penscribe"));
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));  // --home makes no folder of its own

  // A named folder without G-c/ gets one for its output.
  fs::create_directories(dir / "elsewhere");
  ASSERT_TRUE(choose(dir / "elsewhere")) << error;
  EXPECT_TRUE(fs::is_directory(dir / "elsewhere/G-c"));
  // The first choose() already made this folder, so it has to go before the next call can show
  // that it is made again.
  fs::remove(bin / "G-c");
  ASSERT_TRUE(choose()) << error;
  EXPECT_TRUE(fs::is_directory(bin / "G-c"));

  // A portable folder has no share/ beside it: its own folder holds the shipped data.
  fs::remove_all(dir / "prefix/share");
  EXPECT_EQ(choose()->shared, bin.string() + "/");
}

TEST_F(ProgramFoldersTest, AUserFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
  // A regular file under the folder's name makes create_directories fail, whatever rights the user
  // running the test has.
  ASSERT_TRUE(core::DiskFileSystem().writeFile(userHome / "Penscribe", "a file, not a folder"));
  EXPECT_FALSE(choose());
  const std::string folder = (userHome / "Penscribe/").string();
  EXPECT_NE(error.find("Could not create the folder " + folder), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(bin / "pysk.ini"));
  EXPECT_FALSE(fs::exists(bin / "G-c"));

  userHome.clear();
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("No home folder"), std::string::npos) << error;
}

TEST_F(ProgramFoldersTest, AReadOnlyUserFolderIsNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(choose()) << error;
  // Layout still succeeds, since the folders and settings exist already; the writability check
  // then passes the folder itself and stops at G-c.
  fs::permissions(userHome / "Penscribe/G-c", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(choose());
  EXPECT_NE(error.find("is read-only: " + (userHome / "Penscribe/G-c").string()), std::string::npos)
      << error;
  fs::permissions(userHome / "Penscribe/G-c", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace writer
