/*
 * Runs the file functions against a real temporary folder, mostly by writing a file and reading it
 * back. The failure cases check that a write returns false and that earlier content survives it.
 */
#include "core/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/temp_dir.h"

namespace core {
namespace {

TEST(FileIo, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  const auto path = dir / "out.nc";
  ASSERT_TRUE(writeFileAtomically(path, "a much longer old content\r\n"));
  // Shorter than the first content, so leftover bytes of that would show.
  ASSERT_TRUE(writeFileAtomically(path, "new\r\n"));
  EXPECT_EQ(readWholeFile(path), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIo, KeepsTheOldFileWhenTheFolderIsMissingOrReadOnly) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "missing" / "1.nc", "x", &error));
  EXPECT_FALSE(error.empty());

  // Comes after the missing-folder check, so that part still runs as root.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(writeFileAtomically(dir / "1.nc", "old"));
  ::chmod(dir.path().c_str(), 0555);
  // The file itself is writable; the write fails because the folder takes no temporary file.
  EXPECT_FALSE(writeFileAtomically(dir / "1.nc", "new"));
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(readWholeFile(dir / "1.nc"), "old");
}

TEST(FileIo, ReadsOnlyExistingRegularFiles) {
  testing_support::TempDir dir;
  EXPECT_FALSE(readWholeFile(dir.path()));
  EXPECT_FALSE(readWholeFile(dir / "none"));
  EXPECT_FALSE(isExistingFile(dir.path()));
  // The explicit length 3 carries the zero byte; built from the literal alone, the string would
  // end after "a".
  ASSERT_TRUE(writeFileAtomically(dir / "f", std::string("a\0b", 3)));
  EXPECT_TRUE(isExistingFile(dir / "f"));
  EXPECT_EQ(readWholeFile(dir / "f"), std::string("a\0b", 3));
}

}  // namespace
}  // namespace core
