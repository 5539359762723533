/*
 * Drives the close prompt with scripted dialogs and a real temporary folder, then checks the
 * messages shown and the bytes on disk. Answers and save paths are queued before the call, since
 * the prompt runs its whole loop inside it. The fixture is built anew for each test, so no queue
 * or file carries over.
 */
#include "editor/engine/save_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/file_io.h"
#include "editor/engine/test_fakes.h"
#include "testing/temp_dir.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDialogs;

class SavePromptTest : public ::testing::Test {
 protected:
  // An unreadable file gives a marker text, so a comparison fails with a readable difference.
  static std::string contents(const fs::path& path) {
    return core::readWholeFile(path).value_or("<missing>");
  }

  // Members are initialized in declaration order, so dir has to stay above folder.
  testing_support::TempDir dir;
  const fs::path folder = dir.path();
  // The first line is empty, so the expected file begins with a bare CR LF.
  core::GlyphTable font{{"", "G1 Z0|", "A"}};
  ScriptedDialogs dialogs;
};

TEST_F(SavePromptTest, AsksEveryTimeAndCancelWritesNothing) {
  EXPECT_FALSE(promptSaveAtClose(font, dialogs));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Сохранить изменения?\r\nSave changes?");
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(dialogs.saveDialogs, 0);
}

TEST_F(SavePromptTest, CancelledSaveDialogWritesNothing) {
  dialogs.answers = {Answer::Ok};
  dialogs.savePaths = {std::nullopt};
  EXPECT_FALSE(promptSaveAtClose(font, dialogs));
  EXPECT_EQ(dialogs.saveDialogs, 1);
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SavePromptTest, WritesEveryLineWithCrLfOverAnExistingFile) {
  const fs::path path = folder / "font.shom";
  // The old content is longer than the new, so leftover bytes would show if the file were not
  // fully replaced.
  ASSERT_TRUE(core::writeFileAtomically(path, "a much longer old content\r\n\r\n\r\n"));
  dialogs.answers = {Answer::Ok};
  dialogs.savePaths = {path.string()};
  EXPECT_TRUE(promptSaveAtClose(font, dialogs));
  EXPECT_EQ(contents(path), "\r\nG1 Z0|\r\nA\r\n");
  // Only the question was shown: a successful write reports nothing.
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(SavePromptTest, NoFontOpenedWritesAnEmptyFile) {
  const fs::path path = folder / "empty";  // the path is used as chosen, without extension test
  dialogs.answers = {Answer::Ok};
  dialogs.savePaths = {path.string()};
  EXPECT_TRUE(promptSaveAtClose(core::GlyphTable(), dialogs));
  EXPECT_EQ(contents(path), "");
}

TEST_F(SavePromptTest, UnwritablePathIsReportedAndAnotherPathCanBeChosen) {
  // The parent folder is missing, so the first write fails and the loop asks for a second path.
  const fs::path bad = folder / "no such folder" / "font.shom";
  const fs::path good = folder / "font.shom";
  // The first OK agrees to save, the second answers the failure message.
  dialogs.answers = {Answer::Ok, Answer::Ok};
  dialogs.savePaths = {bad.string(), good.string()};
  EXPECT_TRUE(promptSaveAtClose(font, dialogs));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].title, bad.string());
  EXPECT_NE(dialogs.messages[1].text.find(bad.string()), std::string::npos);
  EXPECT_NE(dialogs.messages[1].text.find("The font could not be written"), std::string::npos);
  EXPECT_EQ(dialogs.messages[1].buttons, Buttons::OkCancel);
  EXPECT_EQ(contents(good), "\r\nG1 Z0|\r\nA\r\n");
}

TEST_F(SavePromptTest, UnwritablePathThenCancelGivesUpKnowingly) {
  const fs::path bad = folder;  // a folder cannot be replaced by a file
  dialogs.answers = {Answer::Ok, Answer::Cancel};
  // The second path is queued to show that it is not used: Cancel ends the loop after one save
  // dialog.
  dialogs.savePaths = {bad.string(), (folder / "never.shom").string()};
  EXPECT_FALSE(promptSaveAtClose(font, dialogs));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.saveDialogs, 1);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder / "never.shom"));
}

}  // namespace
}  // namespace editor
