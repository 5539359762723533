#include "writer/engine/settings/header_footer.h"

#include <gtest/gtest.h>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using Lines = std::vector<std::string>;

TEST(HeaderFooter, KeepsEveryTextInOneSettingsValue) {
  const struct {
    const char* text;
    const char* value;
    const char* readBack;  // the text as loaded again
  } cases[] = {
      {"", "", ""},
      {"G21 G90 F1000", "G21 G90 F1000", "G21 G90 F1000"},
      {"G21\nG90\nF1000", "G21\\nG90\\nF1000", "G21\nG90\nF1000"},
      {"G21\r\nG90\rF1000", "G21\\nG90\\nF1000", "G21\nG90\nF1000"},  // any break is one LF
      {"(C:\\plots\\n)", "(C:\\\\plots\\\\n)", "(C:\\plots\\n)"},     // backslashes survive
      {"M2\n\n", "M2\\n\\n", "M2\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeLines(c.text), c.value) << c.text;
    EXPECT_EQ(unescapeLines(c.value), c.readBack) << c.text;
  }
  // A value typed into the settings file by hand: an unknown escape and a lone backslash stay.
  EXPECT_EQ(unescapeLines("G4 P1\\tM2\\"), "G4 P1\\tM2\\");
}

TEST(HeaderFooter, GivesTheFileLinesWithoutTrailingEmptyOnes) {
  EXPECT_EQ(HeaderFooter::fileLines(""), Lines{});
  EXPECT_EQ(HeaderFooter::fileLines("\n\n"), Lines{});
  EXPECT_EQ(HeaderFooter::fileLines("G21\n\nG90\n\n"), (Lines{"G21", "", "G90"}));
}

TEST(HeaderFooter, ReadsAndWritesTheSettingsFile) {
  testing_support::MemoryFileSystem files;
  const std::filesystem::path dir = "/w";
  files.addFile(dir / "pysk.ini", "[params]\r\nheader=G21\\nG90\r\nkod-pod=Z4\r\n");
  testing::RecordingQuestions questions;
  folders::SettingsFile settingsFile(files, folders::ProgramFolder(dir), questions);
  HeaderFooter frame(settingsFile);
  frame.load();
  EXPECT_EQ(frame.header(), "G21\nG90");
  EXPECT_EQ(frame.footer(), "");
  EXPECT_TRUE(frame.setFooter("M5\r\nM2"));
  EXPECT_EQ(files.file(dir / "pysk.ini"),
            "[params]\r\nheader=G21\\nG90\r\nkod-pod=Z4\r\nfooter=M5\\nM2\r\n");
}

// The files of a run hold the header, the lines of the list and the footer; the list shows only
// its own lines.
TEST(HeaderFooter, FramesEveryFileAndNothingElse) {
  testing::WriterHarness h;
  Writer& writer = h.start();
  EXPECT_TRUE(writer.editHeader("G21 G90\nF1000\n"));
  EXPECT_TRUE(writer.editFooter("M2"));
  h.run("I");
  EXPECT_EQ(h.file("1.nc"),
            "G21 G90\r\nF1000\r\nG0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\nM2\r\n");
  // Without output lines there is still no file.
  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(h.file("2.nc"), "<missing>");

  // Set in the settings file, they hold from the next start on; emptied, the file is the lines.
  testing::WriterHarness again(testing::initialSettings() + "header=G21\\nG90\r\nfooter=M2\r\n");
  again.start();
  EXPECT_EQ(again.writer->header(), "G21\nG90");
  again.run("I");
  EXPECT_EQ(again.file("1.nc").substr(0, 10), "G21\r\nG90\r\n");
  EXPECT_TRUE(again.writer->editHeader(""));
  EXPECT_TRUE(again.writer->editFooter(""));
  again.run("I");
  EXPECT_EQ(again.file("2.nc"), "G0  X4 Y380 Z4 \r\nG1  Z1 \r\nG1  X4 Y390 \r\nG0  Z4 \r\n");
}

}  // namespace
}  // namespace writer
