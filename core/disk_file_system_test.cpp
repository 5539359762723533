#include "core/disk_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/temp_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public ::testing::Test {
 protected:
  std::size_t entries() const { return std::distance(fs::directory_iterator(dir.path()), {}); }

  testing_support::TempDir dir;
  DiskFileSystem disk;
};

TEST_F(DiskFileSystemTest, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
  const auto path = dir / "out.nc";
  ASSERT_TRUE(disk.writeFile(path, "a much longer old content\r\n"));
  ASSERT_TRUE(disk.writeFile(path, "new\r\n"));
  EXPECT_EQ(disk.readBytes(path), "new\r\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(DiskFileSystemTest, ReportsAMissingFolderWithAReason) {
  const FileStatus written = disk.writeFile(dir / "missing" / "1.nc", "x");
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.reason().empty());
}

TEST_F(DiskFileSystemTest, ReadsOnlyExistingRegularFiles) {
  EXPECT_EQ(disk.readFile(dir.path()).state, FileContent::State::Unreadable);
  EXPECT_EQ(disk.readFile(dir / "none").state, FileContent::State::Missing);
  EXPECT_FALSE(disk.isFile(dir.path()));
  ASSERT_TRUE(disk.writeFile(dir / "f", std::string("a\0b", 3)));
  EXPECT_TRUE(disk.isFile(dir / "f"));
  EXPECT_EQ(disk.readBytes(dir / "f"), std::string("a\0b", 3));
}

TEST_F(DiskFileSystemTest, ListsAndRemoves) {
  ASSERT_TRUE(disk.writeFile(dir / "a", "1"));
  fs::create_directory(dir / "sub");
  auto names = disk.listFolder(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "sub"}));
  EXPECT_TRUE(disk.removeFile(dir / "a"));
  EXPECT_FALSE(disk.removeFile(dir / "a"));
  EXPECT_TRUE(disk.listFolder(dir / "none").empty());
}

}  // namespace
}  // namespace core
