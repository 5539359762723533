// What the user sees when files fail under the writer: nothing is lost and nothing is silent.
#include <gtest/gtest.h>

#include "testing/tiny_file_size_limit.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::WriterHarness;

constexpr const char* kFileOfI = "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n";

using testing_support::TinyFileSizeLimit;

TEST(FileFaults, AFullDiskKeepsTheOldFileAndTheLines) {
  WriterHarness h;
  core::writeFileAtomically(h.home / "G-c/1.nc", "kept");
  Writer& writer = h.start();
  writer.editText("I");
  {
    TinyFileSizeLimit diskFull;
    writer.toggleRunState();
    h.clock.runUntilIdle();
  }
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("Could not write"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 4u);
  // The earlier file went to the trash before the write; nothing half-written took its place.
  EXPECT_EQ(h.file("1.nc"), "<missing>");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.home / "G-c"), {}), 0);
  // With room again, Save writes every kept line.
  writer.saveOutput();
  EXPECT_EQ(h.file("2.nc"), kFileOfI);
}

TEST(FileFaults, AnOutputFolderThatIsAFileIsReported) {
  WriterHarness h;
  std::filesystem::remove_all(h.home / "G-c");
  core::writeFileAtomically(h.home / "G-c", "not a folder");
  Writer& writer = h.start();
  h.run("I");
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("G-c/1.nc"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 4u);
}

TEST(FileFaults, AnUnwritableSettingsFileKeepsTheFieldsInMemory) {
  WriterHarness h;
  std::filesystem::remove(h.home / "pysk.ini");
  std::filesystem::create_directories(h.home / "pysk.ini");  // neither readable nor writable
  Writer& writer = h.start();
  writer.editSetting(SettingField::FontSize, "1", 1);
  writer.editSetting(SettingField::CanvasHeight, "400", 3);
  writer.editSetting(SettingField::CanvasWidth, "300", 3);
  writer.editSetting(SettingField::RightField, "35", 2);
  writer.editPenDownCode("Z1");
  writer.editPenUpCode("Z4");
  EXPECT_EQ(writer.settingText(SettingField::LineInterval), "5");  // (1 * 0) + 5
  writer.editSetting(SettingField::LineInterval, "20", 2);
  writer.erase();  // back to the top of the canvas, one line interval down
  h.run("I");
  EXPECT_EQ(h.file("1.nc"), kFileOfI);
  EXPECT_TRUE(h.questions.log.empty());  // settings that cannot be stored are not reported
}

}  // namespace
}  // namespace writer
