/*
 * Feeds files in memory to the opening code and checks the outcome of each: opened at once, opened
 * with a doubt, or refused. The table of cases covers the content of a file, and the second test
 * covers paths that exist but cannot be read.
 */
#include "editor/engine/font_opening.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

TEST(FontOpeningTest, OpensFontsAndRefusesWhatIsNoFontWithAClearMessage) {
  testing_support::MemoryFileSystem files;
  const fs::path dir = "/fonts";
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nothing: the file does not exist
    std::optional<std::size_t> lines;  // nothing: refused
    const char* message;               // part of the refusal's text or the doubt ("": none)
  };
  // The binary case gives its length, 10, because the text would otherwise end at the NUL: eight
  // characters up to the line end, then the two bytes after it.
  const Case cases[] = {
      {"font", "\r\nG1 Z0|\r\nA\r\n", 3, ""},
      {"skeleton of empty lines", "\r\n\r\n\r\n", 3, ""},
      {"skeleton with its name", "My font\r\n\r\n\r\n", 3, ""},
      {"text", "Dear diary,\r\ntoday\r\n", 2, "No line of this file holds a glyph"},
      {"missing", std::nullopt, std::nullopt, "File not found"},
      {"empty file", "", std::nullopt, "This is not a font file (it is empty)"},
      {"binary", std::string("G1 Z0|\r\n\0\x01", 10), std::nullopt, "it holds NUL bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / (std::string(c.name) + ".shom");
    // The missing case adds no file, so its path leads nowhere.
    if (c.bytes) {
      files.addFile(path, *c.bytes);
    }
    const auto opened = openFontForEditing(files, path);
    if (c.lines) {
      ASSERT_TRUE(std::holds_alternative<FontToOpen>(opened));
      const FontToOpen& font = std::get<FontToOpen>(opened);
      EXPECT_EQ(font.table.lineCount(), *c.lines);
      // An empty message on an opened font means that no doubt may be raised.
      if (*c.message == '\0') {
        EXPECT_FALSE(font.doubt);
      } else {
        ASSERT_TRUE(font.doubt);
        EXPECT_NE(font.doubt->find(c.message), std::string::npos);
      }
    } else {
      ASSERT_TRUE(std::holds_alternative<OpenRefusal>(opened));
      const std::string& message = std::get<OpenRefusal>(opened).message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      // The refusal must name the file as well as the reason.
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    }
  }
}

TEST(FontOpeningTest, AFolderOrAnUnreadableFileCannotBeRead) {
  testing_support::MemoryFileSystem files;
  files.addFile("/fonts/locked.shom", "G1 Z0|\r\n");
  files.setUnreadable("/fonts/locked.shom");
  // A folder takes the same way out as a locked file: it is reported as unreadable, not as
  // missing.
  for (const char* path : {"/fonts", "/fonts/locked.shom"}) {
    const auto opened = openFontForEditing(files, path);
    ASSERT_TRUE(std::holds_alternative<OpenRefusal>(opened));
    EXPECT_TRUE(std::get<OpenRefusal>(opened).message.starts_with("Файл не удаётся прочитать:\r\n"))
        << path;
  }
}

}  // namespace
}  // namespace editor
