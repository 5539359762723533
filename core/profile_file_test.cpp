/*
 * Checks the reading and writing rules of ProfileFile against files held in memory. Each test sets
 * up its own file system and puts a ProfileFile over it. As nothing is cached between calls, a
 * read after a write shows what really reached the file, and several tests compare its exact
 * bytes.
 */
#include "core/profile_file.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace core {
namespace {

// The two odd lines at the top precede the first header and are passed over. "[ Params ]" and "
// SH  =  2  " match once trimmed and lowered.
TEST(ProfileFile, ReadsWithWindowsRules) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFolder(dir);
  const auto path = dir / "pysk.ini";
  files.addFile(path,
                "garbage line without equals\r\n"
                "=value without key\r\n"
                "[other]\r\nsh=9\r\n"
                "[ Params ]\r\n"
                "; sh=comment\r\n"
                "  SH  =  2  \r\n"
                "sh=3\r\n"
                "kod-opus=\"Z1 \"\r\n"
                "flag avto sohr=1\n"
                "empty=\r\n"
                "[params]\r\nx=500\r\n");
  ProfileFile file(files, path);
  EXPECT_EQ(file.read("params", "sh"), "2");  // the first occurrence wins
  // Blanks are trimmed before the quotes come off, so the space inside them survives.
  EXPECT_EQ(file.read("PARAMS", "Kod-Opus"), "Z1 ");
  EXPECT_EQ(file.read("params", "flag avto sohr"), "1");
  EXPECT_EQ(file.read("params", "empty"), "");
  // The search ends at the next header after the section it found, so x=500 is never reached.
  EXPECT_EQ(file.read("params", "x"), "");  // only the first section of a name is read
  EXPECT_EQ(file.read("params", "missing"), "");
  EXPECT_EQ(file.read("nowhere", "sh"), "");
  EXPECT_EQ(ProfileFile(files, dir / "none.ini").read("params", "sh"), "");
}

TEST(ProfileFile, WritesInPlaceAndKeepsEveryOtherLine) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFolder(dir);
  const auto path = dir / "pysk.ini";
  files.addFile(path, "; my notes\r\n[params]\r\nsh=1\r\nx=300\r\n\r\n[more]\r\na=b");
  ProfileFile file(files, path);
  // The whole content of the line is replaced, so the key takes the caller's spelling, SH, in the
  // file.
  ASSERT_TRUE(file.write("params", "SH", "2"));
  // A new key goes after the last line of the section that isn't blank: below x=300 and above the
  // empty line.
  ASSERT_TRUE(file.write("params", "kod-pod", "Z4"));
  // A missing section is appended at the end. The line a=b had no terminator and has gained one,
  // or the new header would run into it.
  ASSERT_TRUE(file.write("new", "k", "v"));
  EXPECT_EQ(files.file(path),
            "; my notes\r\n[params]\r\nSH=2\r\nx=300\r\nkod-pod=Z4\r\n\r\n[more]\r\na=b\r\n"
            "[new]\r\nk=v\r\n");
}

TEST(ProfileFile, CreatesAMissingFileAndKeepsValuesOnOneLine) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFolder(dir);
  ProfileFile file(files, dir / "pysk.ini");
  // CR and LF each become a space, hence the two spaces before [evil] and no second section.
  ASSERT_TRUE(file.write("params", "kod-opus", "M3\r\n[evil]"));
  EXPECT_EQ(files.file(dir / "pysk.ini"), "[params]\r\nkod-opus=M3  [evil]\r\n");
  // The folder "missing" was never added, so the write fails and the status tests false.
  EXPECT_FALSE(ProfileFile(files, dir / "missing" / "pysk.ini").write("params", "sh", "1"));
}

// A file that cannot be read (another user's, mode 000) would be rebuilt from the one value
// being written: it is left as it is.
TEST(ProfileFile, NeverRewritesAFileItCannotRead) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path path = "/w/pysk.ini";
  files.addFile(path, "[params]\r\nsh=1\r\nkod-opus=M3\r\n");
  files.setUnreadable(path);
  ProfileFile file(files, path);
  const FileStatus written = file.write("params", "sh", "2");
  EXPECT_FALSE(written);
  EXPECT_NE(written.reason().find("Permission denied"), std::string::npos);
  // The refusal comes before writeFile is called at all.
  EXPECT_EQ(files.writeCount(), 0);
  files.setUnreadable(path, false);
  EXPECT_EQ(files.file(path), "[params]\r\nsh=1\r\nkod-opus=M3\r\n");
}

TEST(ProfileFile, FindsSectionsByName) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path path = "/w/pysk.ini";
  // A key line ahead of the header does not hide the section.
  files.addFile(path, "x=1\r\n[ Params ]\r\n");
  EXPECT_TRUE(ProfileFile(files, path).hasSection("params"));
  EXPECT_FALSE(ProfileFile(files, path).hasSection("other"));
  EXPECT_FALSE(ProfileFile(files, "/w/none.ini").hasSection("params"));
  // An unreadable file answers like a missing one.
  files.setUnreadable(path);
  EXPECT_FALSE(ProfileFile(files, path).hasSection("params"));
}

TEST(ProfileFile, TakesALoneCrAsALineEnd) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFolder(dir);
  files.addFile(dir / "pysk.ini", "[params]\r\nx=1\ry=2\r");
  ProfileFile file(files, dir / "pysk.ini");
  EXPECT_EQ(file.read("params", "y"), "2");
  // The new line ends with CR LF while its neighbours keep their lone CR, so x and y must still
  // read back separately.
  ASSERT_TRUE(file.write("params", "sh", "12.5"));
  EXPECT_EQ(file.read("params", "x"), "1");
  EXPECT_EQ(file.read("params", "y"), "2");
  EXPECT_EQ(file.read("params", "sh"), "12.5");
}

TEST(ProfileFile, CutsLongValues) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFolder(dir);
  ProfileFile file(files, dir / "pysk.ini");
  ASSERT_TRUE(file.write("params", "sh", std::string(5000, '7')));
  // The cut is made in read; write stores all 5000 digits.
  EXPECT_EQ(file.read("params", "sh").size(), 2047u);
}

}  // namespace
}  // namespace core
