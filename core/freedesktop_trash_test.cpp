#include "core/freedesktop_trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk_file_system.h"
#include "testing/temp_dir.h"
#include "testing/unprivileged_user.h"

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kDeletion = 1'800'000'000;

class FreedesktopTrashTest : public ::testing::Test {
 protected:
  std::string read(const fs::path& path) const { return disk.readBytes(path).value_or("<none>"); }

  testing_support::TempDir dir;
  fs::path dataHome = dir / "no" / "such" / "share";  // made by the first move
  DiskFileSystem disk;
};

TEST_F(FreedesktopTrashTest, MakesTheHomeTrashAndKeepsNamesInAnyBytes) {
  const std::string name = "caf\xE9 %.nc";  // not UTF-8
  ASSERT_TRUE(disk.writeFile(dir / name, "one"));
  ASSERT_TRUE(disk.writeFile(dir / "again", "x"));
  const TrashOutcome outcome =
      moveToFreedesktopTrash(dir / name, {dataHome, ::getuid()}, kDeletion);
  EXPECT_EQ(outcome.place, TrashOutcome::Place::Trash) << outcome.reason;
  EXPECT_FALSE(fs::exists(dir / name));
  EXPECT_EQ(read(dataHome / "Trash" / "files" / name), "one");
  const std::string info = read(dataHome / "Trash" / "info" / (name + ".trashinfo"));
  EXPECT_EQ(info.substr(0, info.find("DeletionDate=")),
            "[Trash Info]\nPath=" + trashInfoPath((dir / name).string()) + "\n");
  EXPECT_NE(info.find("caf%E9%20%25.nc"), std::string::npos) << info;
  // A second file of the same name takes the next free name.
  ASSERT_TRUE(disk.writeFile(dir / name, "two"));
  EXPECT_EQ(moveToFreedesktopTrash(dir / name, {dataHome, ::getuid()}, kDeletion).place,
            TrashOutcome::Place::Trash);
  EXPECT_EQ(read(dataHome / "Trash" / "files" / "caf\xE9 %.2.nc"), "two");
}

// /dev/shm is a file system of its own (tmpfs) beside the one of the temporary folder.
class OtherMountTrashTest : public FreedesktopTrashTest {
 protected:
  void SetUp() override {
    struct stat shm {};
    struct stat home {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &home) != 0 ||
        shm.st_dev == home.st_dev) {
      GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    }
    elsewhere = std::make_unique<testing_support::TempDir>("/dev/shm");
  }

  // Removes a .Trash-UID folder of /dev/shm again when this test made it (others may share it).
  static void tidyMountTrash(const fs::path& trash, bool existedBefore) {
    if (existedBefore) return;
    for (const char* part : {"files", "info"}) ::rmdir((trash / part).c_str());
    ::rmdir(trash.c_str());
  }

  std::unique_ptr<testing_support::TempDir> elsewhere;
};

TEST_F(OtherMountTrashTest, GoesToTheTrashOfItsOwnMount) {
  const fs::path trash = "/dev/shm/.Trash-" + std::to_string(::getuid());
  const bool existed = fs::exists(trash);
  const fs::path file = *elsewhere / "1.nc";
  ASSERT_TRUE(disk.writeFile(file, "canvas"));

  const TrashOutcome outcome = moveToFreedesktopTrash(file, {dataHome, ::getuid()}, kDeletion);
  EXPECT_EQ(outcome.place, TrashOutcome::Place::Trash) << outcome.reason;
  EXPECT_FALSE(fs::exists(file));
  const std::string relative = file.lexically_relative("/dev/shm").string();
  const fs::path kept = trash / "files" / "1.nc";
  const fs::path info = trash / "info" / "1.nc.trashinfo";
  EXPECT_EQ(read(kept), "canvas");
  // The mount's trash names the file relative to the mount's top.
  EXPECT_NE(read(info).find("\nPath=" + trashInfoPath(relative) + "\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(dataHome / "Trash" / "files" / "1.nc"));
  fs::remove(kept);
  fs::remove(info);
  tidyMountTrash(trash, existed);
}

// A mount trash that is not this user's own (here: made by another user) is not used; the file
// is copied into the home trash and then deleted.
TEST_F(OtherMountTrashTest, IsCopiedToTheHomeTrashWhenItsMountHasNoneForTheUser) {
  const testing_support::UnprivilegedUser stranger;
  const uid_t owner = ::getuid() == 0 ? stranger.uid() : ::getuid() + 1;
  const fs::path trash = "/dev/shm/.Trash-" + std::to_string(owner);
  const bool existed = fs::exists(trash);
  const fs::path file = *elsewhere / "2.nc";
  ASSERT_TRUE(disk.writeFile(file, "second canvas"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const TrashOutcome outcome = moveToFreedesktopTrash(file, {dataHome, owner}, kDeletion);
  tidyMountTrash(trash, existed);
  EXPECT_EQ(outcome.place, TrashOutcome::Place::Trash) << outcome.reason;
  EXPECT_FALSE(fs::exists(file));
  const fs::path copy = dataHome / "Trash" / "files" / "2.nc";
  EXPECT_EQ(read(copy), "second canvas");
  EXPECT_EQ(fs::status(copy).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The home trash names it by its full path.
  EXPECT_NE(read(dataHome / "Trash" / "info" / "2.nc.trashinfo")
                .find("\nPath=" + trashInfoPath(file.string()) + "\n"),
            std::string::npos);
}

}  // namespace
}  // namespace core
