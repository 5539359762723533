/*
 * Checks which window program the launcher picks, what it reports when the start fails, and how
 * its folder reaches the window through the environment. The first test puts files or folders in
 * the two candidate places and compares the choice. The other two touch the launcher folder
 * variable, which belongs to the whole process: startWindowProgram sets it and
 * launcherFolderOfWindow reads and clears it, so both tests remove it at their end.
 */
#include "writer/launcher/window_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "testing/temp_dir.h"
#include "writer/launcher/executable_folder.h"

namespace writer {
namespace {

namespace fs = std::filesystem;

// Where a test lays the window program: beside the launcher, in the installed libexec folder, as
// a file that cannot be run, or as a folder.
enum class Layout { kNothing, kExecutable, kNotExecutable, kFolder };

void layOut(const fs::path& place, Layout layout) {
  if (layout == Layout::kNothing) return;
  fs::create_directories(place.parent_path());
  if (layout == Layout::kFolder) {
    fs::create_directories(place);
    return;
  }
  std::ofstream(place) << "#!/bin/sh\n";
  fs::permissions(place, layout == Layout::kExecutable
                             ? fs::perms::owner_all
                             : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WindowProgramTest, IsFoundBesideTheLauncherFirstThenInLibexec) {
  struct Case {
    Layout beside;
    Layout installed;
    int expectedPlace;  // index into the places; -1: not found
  };
  const Case cases[] = {
      {Layout::kExecutable, Layout::kNothing, 0},
      {Layout::kNothing, Layout::kExecutable, 1},
      {Layout::kExecutable, Layout::kExecutable, 0},
      {Layout::kNotExecutable, Layout::kExecutable, 1},
      {Layout::kFolder, Layout::kExecutable, 1},
      {Layout::kNothing, Layout::kNothing, -1},
      {Layout::kNotExecutable, Layout::kFolder, -1},
  };
  for (const Case& c : cases) {
    const testing_support::TempDir dir;
    // The second place is a relative step from bin: ../libexec/penscribe would lead to
    // usr/libexec/penscribe. Two levels of folders keep such a step inside the temporary folder.
    const fs::path bin = dir / "usr/bin";
    fs::create_directories(bin);
    const std::vector<fs::path> places = windowProgramPlaces(bin);
    ASSERT_EQ(places.size(), 2U);
    EXPECT_EQ(places[0], bin / "penscribe-window");
    EXPECT_EQ(places[1],
              (bin / PENSCRIBE_WINDOW_FOLDER_FROM_BIN / "penscribe-window").lexically_normal());
    layOut(places[0], c.beside);
    layOut(places[1], c.installed);
    std::string error;
    const auto found = findWindowProgram(bin, error);
    // The index comes from the element's address, so c must stay a reference into cases and not
    // become a copy.
    const int index = static_cast<int>(&c - cases);
    if (c.expectedPlace < 0) {
      // The message is built only when the check fails, and then found holds a path, so *found
      // does not read an empty optional.
      EXPECT_FALSE(found.has_value()) << "case " << index << ": " << *found;
      EXPECT_NE(error.find(places[0].string()), std::string::npos) << error;
      EXPECT_NE(error.find(places[1].string()), std::string::npos) << error;
    } else {
      ASSERT_TRUE(found.has_value()) << "case " << index << ": " << error;
      EXPECT_EQ(*found, places[c.expectedPlace]) << "case " << index;
    }
  }
}

TEST(WindowProgramTest, AProgramThatCannotStartIsNamedWithTheReason) {
  const testing_support::TempDir dir;
  const fs::path program = dir / "penscribe-window";
  char name[] = "penscribe";
  char* argv[] = {name, nullptr};
  // No file was made at program, so execv fails and returns; had it succeeded, it would have
  // replaced the test process.
  const std::string message = startWindowProgram(program, dir.path(), argv);
  EXPECT_NE(message.find(program.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  ::unsetenv(kLauncherFolderVariable);
}

TEST(WindowProgramTest, TheWindowTakesTheLaunchersFolderElseItsOwn) {
  ::setenv(kLauncherFolderVariable, "/opt/penscribe/bin", 1);
  EXPECT_EQ(launcherFolderOfWindow("penscribe"), fs::path("/opt/penscribe/bin"));
  // Read once: programs the window starts do not inherit it.
  EXPECT_EQ(std::getenv(kLauncherFolderVariable), nullptr);
  // The same call now gives the program's own folder, because the first call removed the variable.
  EXPECT_EQ(launcherFolderOfWindow("penscribe"), executableFolder("penscribe"));
  ::setenv(kLauncherFolderVariable, "", 1);
  // An empty value counts as not set, and that branch returns before the variable is cleared, so
  // the test clears it itself.
  EXPECT_EQ(launcherFolderOfWindow("penscribe"), executableFolder("penscribe"));
  ::unsetenv(kLauncherFolderVariable);
}

}  // namespace
}  // namespace writer
