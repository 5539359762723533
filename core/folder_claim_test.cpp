#include "core/folder_claim.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "testing/temp_dir.h"

namespace core {
namespace {

// Each claim opens the lock file anew, so two claims in one process contend as two processes do.
TEST(FolderClaim, OneHolderAtATimeNamedToTheNext) {
  testing_support::TempDir dir;
  FolderClaim first = claimFolderOnDisk(dir.path(), "penscribe --batch");
  ASSERT_TRUE(first.hold);
  const FolderClaim second = claimFolderOnDisk(dir.path(), "the window");
  EXPECT_FALSE(second.hold);
  EXPECT_EQ(second.holder, "penscribe --batch (process " + std::to_string(::getpid()) + ")");
  // Another folder is free.
  testing_support::TempDir other;
  EXPECT_TRUE(claimFolderOnDisk(other.path(), "the window").hold);

  first.hold.reset();
  const FolderClaim third = claimFolderOnDisk(dir.path(), "the window");
  ASSERT_TRUE(third.hold);
  EXPECT_FALSE(claimFolderOnDisk(dir.path(), "x").hold);
}

// A holder killed outright leaves no hold behind: the kernel ends it with the process.
TEST(FolderClaim, EndsWithAKilledHolder) {
  testing_support::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderClaim claim = claimFolderOnDisk(dir.path(), "child");
    const char held = claim.hold ? '1' : '0';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, '1');
  EXPECT_FALSE(claimFolderOnDisk(dir.path(), "parent").hold);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(claimFolderOnDisk(dir.path(), "parent").hold);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A folder that can take no lock file (missing, or not this user's to write) is held without one,
// and the claim makes nothing.
TEST(FolderClaim, AFolderWithoutRoomForTheLockFileIsHeldAllTheSame) {
  testing_support::TempDir dir;
  const std::filesystem::path missing = dir / "missing";
  EXPECT_TRUE(claimFolderOnDisk(missing, "x").hold);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace core
