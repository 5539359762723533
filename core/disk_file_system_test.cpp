#include "core/disk_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/temp_dir.h"
#include "testing/unprivileged_user.h"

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

TEST_F(DiskFileSystemTest, MakesFoldersWithTheirParents) {
  ASSERT_TRUE(disk.makeFolders(dir / "a/b/c"));
  EXPECT_TRUE(disk.isFolder(dir / "a/b/c"));
  EXPECT_TRUE(disk.makeFolders(dir / "a/b"));  // already there
  ASSERT_TRUE(disk.writeFile(dir / "f", "x"));
  EXPECT_FALSE(disk.isFolder(dir / "f"));
  EXPECT_FALSE(disk.makeFolders(dir / "f"));
  EXPECT_FALSE(disk.makeFolders(dir / "f/sub"));
}

TEST_F(DiskFileSystemTest, TellsWhatThisUserMayNotChange) {
  ASSERT_TRUE(disk.writeFile(dir / "f", "x"));
  EXPECT_FALSE(disk.isReadOnly(dir / "f"));
  EXPECT_FALSE(disk.isReadOnly(dir.path()));
  EXPECT_FALSE(disk.isReadOnly(dir / "none"));  // nothing there to protect
}

// A save killed half-way leaves its temporary file; the next start removes it, and nothing that
// only looks like one, nor the file of a save still running.
TEST_F(DiskFileSystemTest, RemovesOnlyTheTemporariesOfWritersThatAreGone) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::string living = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  const std::vector<std::string> stale = {".1.nc.partial-" + dead + "-a1B2c3",
                                          ".pysk.ini.partial-" + dead + "-XyZ789"};
  const std::vector<std::string> kept = {
      ".1.nc.partial-" + living + "-a1B2c3",  // a save still running
      ".2.nc.partial-" + own + "-a1B2c3",     // this program's own
      "1.nc.partial-" + dead + "-a1B2c3",     // no leading dot
      ".1.nc.partial-" + dead + "-a1B2c",     // five letters
      ".1.nc.partial-" + dead + "-a1B2c3.bak",
      ".1.nc.partial-" + dead + "-a1B_c3",
      ".partial-" + dead + "-a1B2c3",  // no name
      "1.nc",
      "notes.txt"};
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names) ASSERT_TRUE(disk.writeFile(dir / name, "x")) << name;
  }
  fs::create_directory(dir / (".3.nc.partial-" + dead + "-a1B2c3"));  // a folder
  disk.removeStaleTemporaries(dir.path());
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / (".3.nc.partial-" + dead + "-a1B2c3")));
}

}  // namespace
}  // namespace core

namespace core {
namespace {

namespace fs = std::filesystem;

class DiskWriteTest : public ::testing::Test {
 protected:
  std::string read(const fs::path& path) const { return disk.readBytes(path).value_or("<none>"); }

  testing_support::TempDir dir;
  DiskFileSystem disk;
};

TEST_F(DiskWriteTest, WritesThroughSymbolicLinksToTheirTarget) {
  fs::create_directory(dir / "shared");
  ASSERT_TRUE(disk.writeFile(dir / "shared" / "real.ini", "old"));
  fs::create_symlink("shared/real.ini", dir / "pysk.ini");  // relative, as users make them
  fs::create_symlink(dir / "pysk.ini", dir / "chain.ini");  // a link to a link

  ASSERT_TRUE(disk.writeFile(dir / "pysk.ini", "new"));
  EXPECT_EQ(read(dir / "shared" / "real.ini"), "new");
  ASSERT_TRUE(disk.writeFile(dir / "chain.ini", "newer"));
  EXPECT_EQ(read(dir / "shared" / "real.ini"), "newer");
  // The links are kept as they were.
  EXPECT_EQ(fs::read_symlink(dir / "pysk.ini"), "shared/real.ini");
  EXPECT_EQ(fs::read_symlink(dir / "chain.ini"), dir / "pysk.ini");
  // A dangling link makes its target.
  fs::create_symlink("made.ini", dir / "dangling.ini");
  ASSERT_TRUE(disk.writeFile(dir / "dangling.ini", "made"));
  EXPECT_EQ(read(dir / "made.ini"), "made");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.ini"));
}

// No write bit stops every writer, root included.
TEST_F(DiskWriteTest, RefusesAWriteProtectedTargetAndSaysSo) {
  ASSERT_TRUE(disk.writeFile(dir / "1.nc", "kept"));
  fs::permissions(dir / "1.nc", fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink("1.nc", dir / "link.nc");
  for (const fs::path& path : {dir / "1.nc", dir / "link.nc"}) {
    const FileStatus written = disk.writeFile(path, "replaced");
    EXPECT_FALSE(written) << path;
    EXPECT_EQ(written.reason(), "the file is write-protected") << path;
    const Replacement replaced = disk.replaceFile(path, "replaced");
    EXPECT_FALSE(replaced.status) << path;
    EXPECT_FALSE(replaced.earlier) << path;  // nothing went to the trash
  }
  EXPECT_EQ(read(dir / "1.nc"), "kept");
  EXPECT_EQ(fs::status(dir / "1.nc").permissions(), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);  // no temporary left
}

// Permissions bind the writer here: under root the writes run as an unused uid.
TEST_F(DiskWriteTest, WritesInPlaceInAReadOnlyFolderAndHonoursPermissions) {
  const testing_support::UnprivilegedUser user;
  const fs::path folder = dir / "locked";
  fs::create_directory(folder);
  ASSERT_TRUE(disk.writeFile(folder / "pysk.ini", "[params]\r\nsh=1\r\nx=300\r\n"));
  ASSERT_TRUE(disk.writeFile(folder / "theirs.ini", "not yours"));
  ASSERT_TRUE(user.own(folder / "pysk.ini"));
  ASSERT_TRUE(user.own(folder.string()));
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec;
  fs::permissions(folder, readOnly);
  // theirs.ini: mode 0644 of another user (root) when the tests run as root, read-only otherwise.
  if (::geteuid() != 0) fs::permissions(folder / "theirs.ini", fs::perms::owner_read);
  struct stat before {};
  ASSERT_EQ(::stat((folder / "pysk.ini").c_str(), &before), 0);

  const std::string outcome = user.run([&] {
    DiskFileSystem asUser;
    std::string result;
    const FileStatus inPlace = asUser.writeFile(folder / "pysk.ini", "[params]\r\nsh=2\r\n");
    result += inPlace ? "written" : "not written: " + inPlace.reason();
    const FileStatus theirs = asUser.writeFile(folder / "theirs.ini", "mine");
    result += theirs ? "; theirs written" : "; theirs refused: " + theirs.reason();
    const FileStatus created = asUser.writeFile(folder / "new.ini", "x");
    result += created ? "; new written" : "; new refused";
    return result;
  });
  fs::permissions(folder, fs::perms::owner_all);

  EXPECT_EQ(outcome, "written; theirs refused: the file is write-protected; new refused");
  EXPECT_EQ(read(folder / "pysk.ini"), "[params]\r\nsh=2\r\n");
  struct stat after {};
  ASSERT_EQ(::stat((folder / "pysk.ini").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, written where it is
  EXPECT_EQ(read(folder / "theirs.ini"), "not yours");
  EXPECT_FALSE(fs::exists(folder / "new.ini"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
}

// Files flushed together take their names on the completer's thread; once completeWrites()
// returns, every one has its name, those for the same target in the order written, and no
// temporary file is left.
TEST_F(DiskFileSystemTest, FilesFlushedTogetherHaveTheirNamesOnceCompleted) {
  DiskFileSystem together(DiskFileSystem::Flushing::Together);
  ASSERT_TRUE(together.writeFile(dir / "1.nc", "old\r\n"));
  ASSERT_TRUE(together.completeWrites().empty());
  EXPECT_EQ(disk.readBytes(dir / "1.nc"), "old\r\n");
  ASSERT_TRUE(together.writeFile(dir / "1.nc", "first\r\n"));
  ASSERT_TRUE(together.replaceFile(dir / "2.nc", "second\r\n").status);
  ASSERT_TRUE(together.writeFile(dir / "3.nc", "third\r\n"));
  ASSERT_TRUE(together.writeFile(dir / "1.nc", "again\r\n"));

  EXPECT_TRUE(together.completeWrites().empty());
  EXPECT_EQ(disk.readBytes(dir / "1.nc"), "again\r\n");
  EXPECT_EQ(disk.readBytes(dir / "2.nc"), "second\r\n");
  EXPECT_EQ(disk.readBytes(dir / "3.nc"), "third\r\n");
  EXPECT_EQ(entries(), 3u);
  EXPECT_TRUE(together.completeWrites().empty());
}

// A file whose earlier file cannot go anywhere keeps the earlier one and is reported once, by
// the next completeWrites(); one whose earlier file is kept beside it takes its name and says so;
// one handed over after the failure takes no name either, so the files written are the first ones.
TEST_F(DiskFileSystemTest, FilesFlushedTogetherReportWhatKeptThemFromTheirNames) {
  class TrashWithoutRoom : public DiskFileSystem {
   public:
    TrashWithoutRoom() : DiskFileSystem(Flushing::Together) {}
    TrashOutcome moveToTrash(const std::filesystem::path& path) override {
      if (path.filename() == "2.nc") return {TrashOutcome::Place::Nowhere, {}, "the trash is full"};
      std::filesystem::rename(path, path.string() + "~");
      return {TrashOutcome::Place::Beside, path.string() + "~", "the trash is full"};
    }
  } together;
  ASSERT_TRUE(disk.writeFile(dir / "1.nc", "earlier\r\n"));
  ASSERT_TRUE(disk.writeFile(dir / "2.nc", "earlier\r\n"));
  ASSERT_TRUE(together.replaceFile(dir / "1.nc", "later\r\n").status);
  ASSERT_TRUE(together.replaceFile(dir / "2.nc", "later\r\n").status);
  ASSERT_TRUE(together.replaceFile(dir / "3.nc", "later\r\n").status);

  const std::vector<WriteProblem> problems = together.completeWrites();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].path, dir / "1.nc");
  EXPECT_TRUE(problems[0].written);
  EXPECT_EQ(problems[1].path, dir / "2.nc");
  EXPECT_FALSE(problems[1].written);
  EXPECT_NE(problems[1].reason.find("the trash is full"), std::string::npos);
  EXPECT_EQ(problems[2].path, dir / "3.nc");
  EXPECT_FALSE(problems[2].written);
  EXPECT_EQ(disk.readBytes(dir / "1.nc"), "later\r\n");
  EXPECT_EQ(disk.readBytes(dir / "2.nc"), "earlier\r\n");
  EXPECT_EQ(disk.readBytes(dir / "1.nc~"), "earlier\r\n");
  EXPECT_FALSE(disk.isFile(dir / "3.nc"));
  EXPECT_EQ(entries(), 3u);  // no temporary file is left
  EXPECT_TRUE(together.completeWrites().empty());
  // Once the failure is told, files take their names again.
  ASSERT_TRUE(together.replaceFile(dir / "3.nc", "again\r\n").status);
  EXPECT_TRUE(together.completeWrites().empty());
  EXPECT_EQ(disk.readBytes(dir / "3.nc"), "again\r\n");
}

// A file whose bytes find no place (here: a name too long for its temporary file beside it)
// is reported by the next completeWrites() in the words the writer would have had at once; the
// files handed over after it are refused, soon, and none of them takes its name.
TEST_F(DiskFileSystemTest, FilesFlushedTogetherAreRefusedAfterAFileFindsNoPlace) {
  DiskFileSystem together(DiskFileSystem::Flushing::Together);
  ASSERT_TRUE(together.writeFile(dir / "1.nc", "first\r\n"));
  const fs::path tooLong = dir / (std::string(240, 'n') + ".nc");
  ASSERT_TRUE(together.writeFile(tooLong, "second\r\n"));
  FileStatus later = FileStatus::success();
  for (int file = 3; later.ok() && file < 100'000; ++file) {
    later = together.writeFile(dir / (std::to_string(file) + ".nc"), "later\r\n");
  }
  ASSERT_FALSE(later.ok());
  EXPECT_NE(later.reason().find("a file before it could not be written"), std::string::npos);

  const std::vector<WriteProblem> problems = together.completeWrites();
  ASSERT_GE(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, tooLong);
  EXPECT_EQ(problems[0].reason, "cannot create a file beside the target: File name too long");
  EXPECT_EQ(disk.readBytes(dir / "1.nc"), "first\r\n");
  EXPECT_EQ(entries(), 1u);  // nothing after the failure, and no temporary file
  ASSERT_TRUE(together.writeFile(dir / "2.nc", "again\r\n"));
  EXPECT_TRUE(together.completeWrites().empty());
  EXPECT_EQ(disk.readBytes(dir / "2.nc"), "again\r\n");
}

TEST_F(DiskFileSystemTest, FilesStillWaitingTakeTheirNamesWithTheFileSystemsEnd) {
  {
    DiskFileSystem together(DiskFileSystem::Flushing::Together);
    ASSERT_TRUE(together.writeFile(dir / "1.nc", "x"));
  }
  EXPECT_EQ(disk.readBytes(dir / "1.nc"), "x");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace core
