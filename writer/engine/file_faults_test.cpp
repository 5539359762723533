// What the user sees when files fail under the writer: nothing is lost and nothing is silent.
#include <gtest/gtest.h>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::WriterHarness;

constexpr const char* kFileOfI = "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n";

TEST(FileFaults, AFullDiskKeepsTheEarlierFileAndTheLines) {
  WriterHarness h;
  h.files.addFile(h.home / "G-c/1.nc", "kept");
  Writer& writer = h.start();
  h.files.setDiskFull(true);
  h.run("I");
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("Could not write"), std::string::npos);
  EXPECT_NE(h.questions.log[0].find("No space left on device"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 4u);
  // The earlier file stays where it was: it leaves only for a complete new one.
  EXPECT_EQ(h.file("1.nc"), "kept");
  EXPECT_TRUE(h.trashed().empty());
  // With room again, Save writes every kept line under the number the failed save had.
  h.files.setDiskFull(false);
  writer.saveOutput();
  EXPECT_EQ(h.file("1.nc"), kFileOfI);
  EXPECT_EQ(h.trashed(), std::vector<std::string>{"1.nc"});
}

// A canvas whose save fails is not emptied by the next canvas: the run stops with Start on the
// button and the message says how to go on; Start (with room again) saves it and goes on.
TEST(FileFaults, AFullDiskAtAFullCanvasKeepsThatCanvas) {
  WriterHarness h(testing::settingsWithCanvas(300, 40));
  Writer& writer = h.start();
  h.files.setDiskFull(true);
  h.run("I\nI\nI");                       // two lines fit; the third 'I' finds the canvas full
  ASSERT_EQ(h.questions.log.size(), 2u);  // the next canvas, then the failed save
  EXPECT_NE(h.questions.log[1].find("No space left on device"), std::string::npos);
  EXPECT_NE(h.questions.log[1].find("press Start to try again"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 8u);
  EXPECT_EQ(writer.runState(), RunState::Stopped);
  EXPECT_EQ(h.view.caption, "Пуск Start");
  EXPECT_TRUE(writer.lastSaveFailed());

  h.files.setDiskFull(false);
  writer.toggleRunState();
  h.clock.runUntilIdle(10'000'000);
  // The first canvas went to the number its failed save had, the third 'I' to the next one.
  EXPECT_EQ(h.file("1.nc"),
            "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n"
            "G0  X2 Y0 Z4 \r\nG1  Z1 \r\nG1  X2 Y10 \r\nG0  Z4 \r\n");
  EXPECT_EQ(h.file("2.nc"), "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n");
  EXPECT_EQ(h.file("3.nc"), "<missing>");
  EXPECT_EQ(writer.runState(), RunState::Stopped);
}

// A save killed half-way (kill -9, power loss) leaves its temporary file in the folder it wrote.
TEST(FileFaults, StartRemovesWhatKilledSavesLeftInTheFoldersItWrites) {
  WriterHarness h;
  h.start();
  EXPECT_EQ(h.files.cleanedFolders(),
            (std::vector<std::string>{h.home.string(), (h.home / "G-c").string()}));
}

TEST(FileFaults, AnOutputFolderThatIsAFileIsReported) {
  WriterHarness h;
  h.files.removeFolder(h.home / "G-c");
  h.files.addFile(h.home / "G-c", "not a folder");
  Writer& writer = h.start();
  h.run("I");
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("G-c/1.nc"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 4u);
}

TEST(FileFaults, AnUnwritableSettingsFileKeepsTheFieldsInMemory) {
  WriterHarness h;
  h.files.remove(h.home / "pysk.ini");
  h.files.addFolder(h.home / "pysk.ini");  // neither readable nor writable
  Writer& writer = h.start();
  writer.editSetting(layout::SettingField::FontSize, "1", 1);
  writer.editSetting(layout::SettingField::CanvasHeight, "400", 3);
  writer.editSetting(layout::SettingField::CanvasWidth, "300", 3);
  writer.editSetting(layout::SettingField::RightField, "35", 2);
  writer.editPenDownCode("Z1");
  writer.editPenUpCode("Z4");
  EXPECT_EQ(writer.settingText(layout::SettingField::LineInterval), "5");  // (1 * 0) + 5
  writer.editSetting(layout::SettingField::LineInterval, "20", 2);
  writer.erase();  // back to the top of the canvas, one line interval down
  h.run("I");
  EXPECT_EQ(h.file("1.nc"), kFileOfI);
  // Told once, at start; the edits that follow are not stored and say nothing more.
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("could not be read (not a file)"), std::string::npos);
}

// Mode 000 on another user's pysk.ini: one edit must not leave a file holding only that value.
TEST(FileFaults, AnUnreadableSettingsFileKeepsAllItsValues) {
  WriterHarness h;
  h.files.setUnreadable(h.home / "pysk.ini");
  Writer& writer = h.start();
  writer.editSetting(layout::SettingField::FontSize, "2", 1);
  writer.editPenDownCode("M3");
  writer.editAlsoSvg(true);
  EXPECT_FALSE(writer.editHeader("G21"));
  EXPECT_EQ(h.questions.log.size(), 1u);
  h.files.setUnreadable(h.home / "pysk.ini", false);
  EXPECT_EQ(h.files.file(h.home / "pysk.ini"), testing::initialSettings());
}

}  // namespace
}  // namespace writer
