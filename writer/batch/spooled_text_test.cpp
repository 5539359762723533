/*
 * Checks that spooled text equals, byte for byte, what decoding the same bytes in memory gives. A
 * table of inputs goes through a string stream and is compared with decodeTextFile; a second test
 * goes through an in-memory file system and reads the view again after its pages are released.
 */
#include "writer/batch/spooled_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/cp1251.h"
#include "testing/memory_file_system.h"

namespace writer {
namespace {

// What loading the bytes as a text file gives.
std::string loaded(std::string_view bytes) {
  // Without a NUL, find gives npos and substr keeps everything.
  return core::cp1251::decodeTextFile(bytes.substr(0, bytes.find('\0')));
}

std::string spooled(const std::string& bytes) {
  std::istringstream in(bytes);
  const std::unique_ptr<TextBytes> text = spoolTextStream(in);
  // The marker keeps a failed spool distinct from an empty text, which is a valid result.
  return text == nullptr ? "<nothing>" : std::string(text->view());
}

TEST(TextSpool, HoldsWhatALoadedFileWouldHold) {
  // In the long UTF-8 case ж starts at byte 4194303, the last of the first piece, so that piece
  // ends one byte early.
  const std::string big = std::string(4 << 20, 'a');  // one piece of the spool's walk
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"ASCII", "Hello\r\nworld\n"},
      {"cut at a NUL", std::string("ab\0cd\xE9", 6)},
      {"UTF-8", "Привет, мир"},
      {"byte-order mark", "\xEF\xBB\xBFHi"},
      {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2"},
      // Characters across the pieces' borders: two-, three- and four-byte ones.
      {"long UTF-8", big.substr(1) + "ж" + big.substr(2) + "€" + big.substr(3) + "😀 end"},
      {"long, one bad byte at its end", big + "ж" + big + "\xFF"},
      {"long, a character cut by a NUL", big + std::string("\xD0\0\xB6", 3)},
  };
  for (const auto& c : cases) {
    const std::string expected = loaded(c.bytes);
    const std::string got = spooled(c.bytes);
    EXPECT_EQ(got.size(), expected.size()) << c.name;
    // Comparing as a bool keeps a mismatch from printing megabytes.
    EXPECT_TRUE(got == expected) << c.name;
  }
}

TEST(TextSpool, ReadsAFileThroughTheFileSystem) {
  testing_support::MemoryFileSystem files;
  files.addFile("/t/note.txt", "Да");
  const std::unique_ptr<TextBytes> text = spoolTextFile(files, "/t/note.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->view(), "\xC4\xE0");
  // An offset at the end releases pages even below the 4 MB step.
  text->passed(text->view().size());  // the pages go, the text stays readable
  EXPECT_EQ(text->view(), "\xC4\xE0");
  EXPECT_EQ(spoolTextFile(files, "/t/missing.txt"), nullptr);
}

}  // namespace
}  // namespace writer
