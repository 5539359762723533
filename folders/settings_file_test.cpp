/*
 * Runs the settings file against an in-memory file system and a recorder of the messages to the
 * user. The tests put files in place, in some cases switch on a failure such as unreadable,
 * write-protected or disk full, and then check returned values, the bytes left in the file and the
 * messages. The fixture is built anew for each test, so the flag that silences repeated messages
 * starts cleared.
 */
#include "folders/settings_file.h"

#include <gtest/gtest.h>

#include "testing/initial_settings.h"
#include "testing/memory_file_system.h"
#include "testing/recording_problems.h"

namespace folders {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFile& settings() { return settings_; }
  // Wants exactly one message in the whole test so far, so a repeated message fails it just as a
  // missing one does.
  bool toldOnce(const std::string& words) {
    return questions_.log.size() == 1 && questions_.log[0].find(words) != std::string::npos;
  }

  const std::filesystem::path path_ = "/w/pysk.ini";
  testing_support::MemoryFileSystem files_;
  testing_support::RecordingProblems questions_;
  // Declared last because it keeps references to files_ and questions_, and members are
  // constructed in order of declaration.
  SettingsFile settings_{files_, ProgramFolder("/w", "/share"), questions_};
};

TEST_F(SettingsFileTest, NamesWhyAFileGivesNoSettings) {
  files_.addFolder("/w");
  EXPECT_EQ(settings().problem(), "/w/pysk.ini is missing");
  files_.addFile(path_, "\x89PNG\r\n\x1a\n garbage");
  EXPECT_EQ(settings().problem(), "/w/pysk.ini has no section [params]");
  // The section is found although its name is written with a capital P here.
  files_.addFile(path_, "; notes\r\n[Params]\r\n");
  EXPECT_EQ(settings().problem(), "");
  files_.setUnreadable(path_);
  EXPECT_EQ(settings().problem(), "/w/pysk.ini cannot be read (Permission denied)");
}

// Another user's file in a shared folder: its values are not replaced by the one just changed,
// and the user hears of it once, at start.
TEST_F(SettingsFileTest, AnUnreadableFileIsToldOnceAndNeverWritten) {
  files_.addFile(path_, "[params]\r\nsh=1\r\nx=300\r\n");
  files_.setUnreadable(path_);
  settings().open(MissingSettings::WriteShipped);
  EXPECT_TRUE(toldOnce("could not be read (Permission denied)"));
  // open() has already set the flag, so neither of these failed writes adds a message.
  EXPECT_FALSE(settings().write("sh", "2"));
  EXPECT_FALSE(settings().write("x", "200"));
  EXPECT_EQ(questions_.log.size(), 1u);
  EXPECT_EQ(files_.writeCount(), 0);
  files_.setUnreadable(path_, false);
  EXPECT_EQ(files_.file(path_), "[params]\r\nsh=1\r\nx=300\r\n");
}

// A failed write reaches the user, once for a run of failures: typing a value writes at every
// key.
TEST_F(SettingsFileTest, AFailedWriteIsToldOnceUntilAWriteSucceeds) {
  files_.addFile(path_, "[params]\r\nsh=1\r\n");
  settings().open(MissingSettings::Leave);
  files_.setWriteProtected(path_);
  EXPECT_FALSE(settings().write("sh", "2"));
  EXPECT_FALSE(settings().write("sh", "25"));
  EXPECT_TRUE(toldOnce("Could not write the settings file /w/pysk.ini (the file is write-"));
  files_.setWriteProtected(path_, false);
  EXPECT_TRUE(settings().write("sh", "3"));
  // The write of 3 has cleared the flag, so this failure is told again, as the second message.
  files_.setDiskFull(true);
  EXPECT_FALSE(settings().write("sh", "4"));
  ASSERT_EQ(questions_.log.size(), 2u);
  EXPECT_NE(questions_.log[1].find("No space left on device"), std::string::npos);
  files_.setDiskFull(false);
  // The failed write of 4 left the stored 3 in place.
  EXPECT_EQ(settings().read("sh"), "3");
}

TEST_F(SettingsFileTest, AMissingFileGetsTheShippedSettingsOnlyWhenAsked) {
  files_.addFolder("/w");
  files_.addFile("/share/pysk.ini", testing_support::initialSettings());
  settings().open(MissingSettings::Leave);
  EXPECT_FALSE(files_.file(path_));
  settings().open(MissingSettings::WriteShipped);
  EXPECT_EQ(files_.file(path_), testing_support::initialSettings());
  // An existing file is the user's, however few values it has.
  files_.addFile(path_, "[params]\r\nsh=2\r\n");
  settings().open(MissingSettings::WriteShipped);
  EXPECT_EQ(files_.file(path_), "[params]\r\nsh=2\r\n");
  EXPECT_TRUE(questions_.log.empty());
}

TEST_F(SettingsFileTest, AFolderThatTakesNoSettingsIsTold) {
  // Without /w the shipped bytes can be read but not written, so the message comes from open() by
  // way of tell().
  files_.addFile("/share/pysk.ini", testing_support::initialSettings());  // no folder /w
  settings().open(MissingSettings::WriteShipped);
  EXPECT_TRUE(toldOnce("Could not write the settings file /w/pysk.ini"));
}

}  // namespace
}  // namespace folders
