/*
 * Checks how the running program's folder and a command's executable are found, the latter with
 * small files in temporary folders. The later tests hand executableOfCommand a search path of
 * their own, so the PATH of the environment plays no part. The last one changes the current
 * folder, which the whole process shares, and puts it back before it compares.
 */
#include "writer/launcher/executable_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.h"

namespace writer {
namespace {

namespace fs = std::filesystem;

TEST(ExecutableFolderTest, IsTheFolderOfTheRunningProgram) {
  const fs::path folder = executableFolder("no-such-command");
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(fs::is_regular_file(folder / "writer_launcher_test")) << folder;
}

TEST(ExecutableFolderTest, FindsTheExecutableOfACommand) {
  const testing_support::TempDir dir;
  for (const char* folder : {"first", "second", "third"}) fs::create_directories(dir / folder);
  const auto makeFile = [&](const fs::path& file, fs::perms permissions) {
    std::ofstream(file) << "#!/bin/sh\n";
    fs::permissions(file, permissions);
  };
  makeFile(dir / "first" / "tool", fs::perms::owner_read | fs::perms::owner_write);
  makeFile(dir / "second" / "tool", fs::perms::owner_all);
  makeFile(dir / "third" / "tool", fs::perms::owner_all);
  // A folder's execute bit means it can be entered, so it passes the X_OK check; only
  // is_regular_file makes the search skip it.
  fs::create_directories(dir / "first" / "folder-tool");
  makeFile(dir / "third" / "folder-tool", fs::perms::owner_all);
  const std::string all =
      (dir / "first").string() + ":" + (dir / "second").string() + ":" + (dir / "third").string();
  struct Case {
    std::string command;
    std::string searchPath;
    fs::path expected;
  };
  // A command with a slash is not looked up, so sub/tool is expected although the test makes no
  // such file. An empty search path yields no entry at all, so the current folder is not tried.
  const Case cases[] = {
      // The first executable file of that name; one that cannot be run or is a folder is passed.
      {"tool", all, dir / "second" / "tool"},
      {"folder-tool", all, dir / "third" / "folder-tool"},
      {"missing", all, {}},
      {"tool", "", {}},
      {"", all, {}},
      // A path is taken as it is, made absolute.
      {(dir / "third" / "tool").string(), all, dir / "third" / "tool"},
      {"sub/tool", all, fs::current_path() / "sub" / "tool"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(executableOfCommand(c.command, c.searchPath).lexically_normal(),
              c.expected.lexically_normal())
        << c.command << " in " << c.searchPath;
  }
}

TEST(ExecutableFolderTest, AnEmptySearchFolderIsTheCurrentFolder) {
  const testing_support::TempDir dir;
  std::ofstream(dir / "tool") << "#!/bin/sh\n";
  fs::permissions(dir / "tool", fs::perms::owner_all);
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  // The double colon leaves an empty entry between the two others; it becomes ".", so found ends
  // in "/./tool" until weakly_canonical resolves it.
  const fs::path found = executableOfCommand("tool", "/nonexistent::/also-nonexistent");
  fs::current_path(before);
  EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(dir / "tool"));
}

}  // namespace
}  // namespace writer
