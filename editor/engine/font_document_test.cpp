/*
 * Drives the font document against a file system in memory and dialogs whose answers are set
 * beforehand. Each test opens a font, sets the paths and answers the dialogs will give, saves, and
 * then checks the file contents, the messages shown and the resulting title or path. The recorded
 * dialogs matter as much as the files: several tests prove that no question was asked.
 */
#include "editor/engine/font_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/engine/test_fakes.h"
#include "testing/memory_file_system.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDialogs;

// Gives each test a fresh folder, font, dialogs and document. The document keeps references to
// files and dialogs, so those are declared before it: members are built in the order of
// declaration and destroyed in reverse.
class FontDocumentTest : public ::testing::Test {
 protected:
  FontDocumentTest() { files.addFolder(folder); }
  // The text "<missing>" lets a comparison fail with a readable value when the file does not
  // exist.
  std::string contents(const fs::path& path) const {
    return files.file(path).value_or("<missing>");
  }

  const fs::path folder = "/fonts";
  testing_support::MemoryFileSystem files;
  core::GlyphTable font{{"", "G1 Z0|", "A"}};
  ScriptedDialogs dialogs;
  FontDocument document{files, dialogs};
};

// A save through a link writes its temporary beside the link's target: that folder is cleaned.
TEST_F(FontDocumentTest, CleansTheFolderOfALinkedFontsTarget) {
  files.addFile("/data/fonts/real.shom", "G1 Z0|\r\n");
  files.addLink("/home/user/linked.shom", "/data/fonts/real.shom");
  document.opened("/home/user/linked.shom", font);
  // The link's own folder comes first, then the folder of its target.
  EXPECT_EQ(files.cleanedFolders(), (std::vector<std::string>{"/home/user", "/data/fonts"}));
}

TEST_F(FontDocumentTest, TitleNamesTheFileAndMarksUnsavedChanges) {
  // Nothing is opened or started yet, so the bare program title shows, without a mark, although
  // the font already has lines.
  EXPECT_EQ(document.title(font), "Strokesmith ");
  document.opened(folder / "tiny.shom", font);
  EXPECT_FALSE(document.isModified(font));
  EXPECT_EQ(document.title(font), "tiny.shom - Strokesmith");
  font.replaceLine(2, "B");
  EXPECT_TRUE(document.isModified(font));
  EXPECT_EQ(document.title(font), "*tiny.shom - Strokesmith");
  font.replaceLine(2, "A");  // back as it was opened
  EXPECT_FALSE(document.isModified(font));
}

// The folder of a font opened or saved loses the temporary files of saves killed half-way.
TEST_F(FontDocumentTest, CleansTheFolderOfEveryFontItOpensOrSaves) {
  files.addFolder("/other");
  document.opened(folder / "tiny.shom", font);
  // The copy does not exist yet, so no replace question comes up and no answer needs to be set.
  dialogs.savePaths = {"/other/copy.shom"};
  EXPECT_TRUE(document.saveAs(font));
  EXPECT_EQ(files.cleanedFolders(), (std::vector<std::string>{"/fonts", "/other"}));
}

TEST_F(FontDocumentTest, SaveWritesTheOpenedFileWithoutAsking) {
  const fs::path path = folder / "font.shom";
  // The old content is longer than the new one, so a write that left its tail in place would fail
  // the comparison below.
  files.addFile(path, "a much longer old content\r\n\r\n\r\n");
  // Opening with an empty table makes the three-line font count as modified until it is saved.
  document.opened(path, core::GlyphTable());
  EXPECT_TRUE(document.save(font));
  EXPECT_EQ(contents(path), "\r\nG1 Z0|\r\nA\r\n");
  EXPECT_FALSE(document.isModified(font));
  EXPECT_EQ(dialogs.saveDialogs, 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FontDocumentTest, SaveAsProposesTheFontsOwnNameAndSavesThereFromThen) {
  const fs::path opened = folder / "tiny.shom";
  const fs::path copy = folder / "copy.shom";
  document.opened(opened, font);
  dialogs.savePaths = {copy.string()};
  EXPECT_TRUE(document.saveAs(font));
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{opened.string()}));
  EXPECT_EQ(document.path(), copy);
  EXPECT_EQ(document.title(font), "copy.shom - Strokesmith");
  EXPECT_EQ(contents(copy), "\r\nG1 Z0|\r\nA\r\n");
  // The opened path was never added as a file, so finding it here would mean that Save As wrote to
  // the wrong place.
  EXPECT_FALSE(files.file(opened));
}

TEST_F(FontDocumentTest, WithoutAFileSaveAsksWhereAndNeverProposesAHiddenName) {
  // No path stands for a save dialog that the user cancelled.
  dialogs.savePaths = {std::nullopt};
  EXPECT_FALSE(document.save(font));
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{"font.shom"}));
  EXPECT_EQ(files.writeCount(), 0);
}

TEST_F(FontDocumentTest, AnEmptyFontReplacesAFileWithContentOnlyWhenTheUserAgrees) {
  const fs::path path = folder / "real.shom";
  files.addFile(path, "G1 Z0|\r\n");
  const core::GlyphTable empty;
  // The path is the document's own, so the replace question is skipped and only the one about the
  // empty font can appear.
  document.opened(path, empty);

  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(document.save(empty));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("is not empty. Replace it with an empty file?"),
            std::string::npos);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(contents(path), "G1 Z0|\r\n");

  dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(document.save(empty));
  EXPECT_EQ(contents(path), "");

  // Over an empty or a new file there is nothing to ask.
  EXPECT_TRUE(document.save(empty));
  dialogs.savePaths = {(folder / "new.shom").string()};
  EXPECT_TRUE(document.saveAs(empty));
  // Still the two messages from before, one cancelled and one agreed to: the last two saves asked
  // nothing.
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(FontDocumentTest, AFailedWriteIsReportedWithItsReasonAndAnotherFileCanBeChosen) {
  // The parent folder is never added, which is what makes the write fail.
  const fs::path bad = folder / "no such folder" / "font.shom";
  const fs::path good = folder / "font.shom";
  document.opened(bad, core::GlyphTable());
  dialogs.answers = {Answer::Ok};
  dialogs.savePaths = {good.string()};
  EXPECT_TRUE(document.save(font));
  // The second file is new, so the failure is the only message even though its path differs from
  // the opened one.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, bad.string());
  EXPECT_NE(dialogs.messages[0].text.find("The font could not be written to\r\n" + bad.string() +
                                          "\r\n(cannot create a file beside the target: No such"),
            std::string::npos);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{bad.string()}));
  EXPECT_EQ(contents(good), "\r\nG1 Z0|\r\nA\r\n");
  EXPECT_EQ(document.path(), good);
}

TEST_F(FontDocumentTest, AFailedWriteThenCancelGoesBackToEditingWithNothingWritten) {
  document.opened(folder, core::GlyphTable());  // a folder cannot be replaced by a file
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(document.save(font));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  // Cancel at the failure message returns before the save dialog is reached.
  EXPECT_EQ(dialogs.saveDialogs, 0);
  EXPECT_EQ(files.readFile(folder).reason, "not a file");  // still the folder
  // The failed save must not count the font's lines as saved.
  EXPECT_TRUE(document.isModified(font));
}

}  // namespace
}  // namespace editor
