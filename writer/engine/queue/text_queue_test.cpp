#include "writer/engine/queue/text_queue.h"

#include <gtest/gtest.h>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using std::chrono::milliseconds;
using testing::fontText;
using testing::WriterHarness;

TEST(FontNameOf, TakesThePlainNameAfterTheFirstDash) {
  const struct {
    const char* path;
    std::optional<std::string> font;
  } cases[] = {
      {"/w/dat/note-cursive.txt", "cursive"},
      {"/w/dat/a-b-c.txt", "b-c"},
      {"/w/dat/note.txt", std::nullopt},
      {"/w/dat/plan-.txt", std::nullopt},           // an empty name names no font
      {"/w/dat/x-...txt", std::nullopt},            // ".." is not a file name
      {"/w/dat/x-..\\..\\evil.txt", std::nullopt},  // nor is a path
      {"/w/d-ir/note.txt", std::nullopt},           // only the file's own name counts
      {"C:\\dat\\note-gothic.TXT", "gothic"},
  };
  for (const auto& c : cases) EXPECT_EQ(fontNameOf(c.path), c.font) << c.path;
}

class QueueTest : public ::testing::Test {
 protected:
  QueueTest() {
    h_.files.addFile(h_.home / "Fonts/wide.shom",
                     fontText({{73, "G0 X5 Y0 Z4|G1 Z0|G1 X5 Y10|G0 Z4|"}}));
    h_.start();
  }
  // A text file arrives in the folder "dat".
  std::string arrive(const std::string& name, const std::string& text) {
    const auto path = h_.home / "dat" / name;
    h_.files.addFile(path, text);
    h_.writer->fileAdded(path.string());
    return path.string();
  }

  // The lines of an 'I' at each x on the first line.
  static std::string strokesAt(const std::vector<int>& xs) {
    std::string lines;
    for (const int x : xs) {
      const std::string at = "X" + std::to_string(x);
      lines.append("G0  ").append(at).append(" Y380 Z4 \r\nG1  Z1 \r\nG1  ").append(at);
      lines.append(" Y390 \r\nG0  Z4 \r\n");
    }
    return lines;
  }

  WriterHarness h_;
};

TEST_F(QueueTest, LoadsTheNamedFontThenTheTextAndRuns) {
  const std::string note = arrive("note-wide.txt", "I");
  h_.clock.advanceBy(milliseconds(89));
  EXPECT_EQ(h_.writer->text(), "");
  h_.clock.advanceBy(milliseconds(1));  // the check selects the item, the font loads
  EXPECT_EQ(h_.view.selected, std::vector<std::size_t>{0});
  EXPECT_EQ(h_.writer->text(), "");
  h_.clock.advanceBy(milliseconds(90));  // then the text, the trash and the run
  EXPECT_EQ(h_.writer->text(), "I");
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{"note-wide.txt"});
  EXPECT_EQ(h_.writer->runState(), RunState::Running);
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.file("1.nc"), "G0  X5 Y380 Z4 \r\nG1  Z1 \r\nG1  X5 Y390 \r\nG0  Z4 \r\n");
  EXPECT_EQ(h_.writer->queueLength(), 0u);
}

TEST_F(QueueTest, TakesArrivalsInOrderAndSkipsVanishedFiles) {
  arrive("a.txt", "I");
  const std::string gone = arrive("b.TXT", "I");
  arrive("c.txt.bak", "I");  // not a text file
  arrive("d.txt", "II");
  EXPECT_EQ(h_.writer->queueLength(), 3u);
  h_.files.remove(gone);
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.trashed(), (std::vector<std::string>{"a.txt", "d.txt"}));
  EXPECT_EQ(h_.view.written, (std::vector<std::string>{"1.nc", "2.nc"}));
  // Each text ends in its own file.
  EXPECT_EQ(h_.file("2.nc"),
            "G0  X4 Y380 Z4 \r\nG1  Z1 \r\nG1  X4 Y390 \r\nG0  Z4 \r\n"
            "G0  X6 Y380 Z4 \r\nG1  Z1 \r\nG1  X6 Y390 \r\nG0  Z4 \r\n");
  EXPECT_EQ(h_.writer->queueLength(), 0u);
}

TEST_F(QueueTest, ListsANameWithoutItsLeadingAndTrailingSpacesAndControlCharacters) {
  h_.writer->fileAdded((h_.home / "dat" / " \t\x7Fpadded.txt \x01\x7F").string());
  h_.writer->fileAdded((h_.home / "dat" / "\xE9t\xE9 \xFF.txt").string());  // not UTF-8: kept
  EXPECT_EQ(h_.view.appended,
            (std::vector<std::string>{(h_.home / "dat" / "padded.txt").string(),
                                      (h_.home / "dat" / "\xE9t\xE9 \xFF.txt").string()}));
}

TEST_F(QueueTest, KeepsFilesArrivingDuringARunForItsEnd) {
  h_.writer->editText("III");
  h_.writer->toggleRunState();
  h_.clock.advanceBy(milliseconds(3));
  arrive("late.txt", "I");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.view.written, (std::vector<std::string>{"1.nc", "2.nc"}));
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{"late.txt"});
}

// A file is taken a settle time after its writer last closed it: an upload that reopens it to
// append within that time is one text, and a file that is still waiting is never queued twice.
TEST_F(QueueTest, AnAddedFileIsQueuedOnceSettledAndOnlyOnce) {
  const std::string path = (h_.home / "dat/upload.txt").string();
  h_.files.addFile(path, "I");
  h_.writer->folderChanged(path, FileChange::Added);
  h_.clock.advanceBy(milliseconds(900));
  h_.files.addFile(path, "II");  // appended after a pause
  h_.writer->folderChanged(path, FileChange::Reopened);
  h_.clock.advanceBy(milliseconds(3000));  // still open
  EXPECT_EQ(h_.writer->queueLength(), 0u);
  h_.writer->folderChanged(path, FileChange::Closed);
  h_.clock.advanceBy(SettlingFiles::kSettleTime - milliseconds(1));
  EXPECT_EQ(h_.writer->queueLength(), 0u);
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.view.written, std::vector<std::string>{"1.nc"});
  EXPECT_EQ(h_.file("1.nc"), strokesAt({2, 4}));

  // Reported twice while another text runs: queued once.
  h_.writer->editText("III");
  h_.writer->toggleRunState();
  h_.clock.advanceBy(milliseconds(3));
  const std::string again = arrive("again.txt", "I");
  h_.writer->fileAdded(again);
  EXPECT_EQ(h_.view.appended.size(), 2u);
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.trashed(), (std::vector<std::string>{"upload.txt", "again.txt"}));
  EXPECT_EQ(h_.view.written, (std::vector<std::string>{"1.nc", "2.nc", "3.nc"}));
}

// A name with spaces or control characters at its ends is listed without them where that names
// the file; where it does not, the file is listed and run under its own name, never skipped.
TEST_F(QueueTest, RunsAFileWhoseNameHasSpacesOrControlCharactersAtItsEnds) {
  const std::string odd = arrive(" odd name.txt\t", "I");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.view.appended, std::vector<std::string>{odd});
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{" odd name.txt\t"});
  EXPECT_EQ(h_.file("1.nc"), strokesAt({2}));
}

// A typed text paused half-way is the user's: an arrival waits for its end instead of taking its
// place, and then runs whole, from its first character.
TEST_F(QueueTest, AnArrivalWaitsForAPausedTypedTextAndThenRunsWhole) {
  h_.writer->editText("III");
  h_.writer->toggleRunState();
  h_.clock.advanceBy(milliseconds(6));
  h_.writer->toggleRunState();  // paused during the second 'I'
  const std::string note = arrive("note.txt", "II");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.writer->text(), "III");
  EXPECT_TRUE(h_.files.isFile(note));
  EXPECT_EQ(h_.writer->queueLength(), 1u);
  EXPECT_TRUE(h_.view.written.empty());

  h_.writer->toggleRunState();
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{"note.txt"});
  EXPECT_EQ(h_.view.written, (std::vector<std::string>{"1.nc", "2.nc"}));
  EXPECT_EQ(h_.file("1.nc"), strokesAt({2, 4, 6}));  // the typed text whole
  EXPECT_EQ(h_.file("2.nc"), strokesAt({8, 10}));    // then the queued one whole
}

// A text typed but not yet run is kept as well; emptying the text area lets the queue go on,
// and the queued text starts at its first character, not where the typed one was paused.
TEST_F(QueueTest, EmptyingTheTextAreaLetsAWaitingArrivalRunFromItsStart) {
  h_.writer->editText("I");
  arrive("early.txt", "I");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.writer->text(), "I");
  EXPECT_TRUE(h_.trashed().empty());

  h_.writer->editText("IIII");
  h_.writer->toggleRunState();
  h_.clock.advanceBy(milliseconds(11));
  h_.writer->toggleRunState();  // paused at the third 'I'
  h_.clock.runUntilIdle();
  h_.writer->editText("");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{"early.txt"});
  // The three typed 'I' drawn before the pause, then the queued 'I' after them.
  EXPECT_EQ(h_.view.written, std::vector<std::string>{"1.nc"});
  EXPECT_EQ(h_.file("1.nc"), strokesAt({2, 4, 6, 8}));
}

TEST_F(QueueTest, AFileThatCannotGoToTheTrashIsReportedOnceAndHoldsUpNothing) {
  h_.files.setTrashBehaviour(testing_support::MemoryFileSystem::TrashBehaviour::Nowhere);
  const std::string stuck = arrive("stuck.txt", "I");
  const std::string also = arrive("also-stuck.txt", "II");
  h_.clock.runUntilIdle();
  // Each is named once, stays where it is and is not run; the last one's text is left in view.
  ASSERT_EQ(h_.questions.log.size(), 2u);
  EXPECT_NE(h_.questions.log[0].find(stuck), std::string::npos);
  EXPECT_NE(h_.questions.log[1].find(also), std::string::npos);
  EXPECT_TRUE(h_.files.isFile(stuck));
  EXPECT_TRUE(h_.files.isFile(also));
  EXPECT_EQ(h_.writer->text(), "II");
  EXPECT_EQ(h_.writer->runState(), RunState::Stopped);
  EXPECT_EQ(h_.writer->queueLength(), 0u);
  EXPECT_TRUE(h_.view.written.empty());
  // The queue is free: the next arrival runs by itself, and nothing is reported again.
  h_.files.setTrashBehaviour(testing_support::MemoryFileSystem::TrashBehaviour::Trash);
  arrive("next.txt", "I");
  h_.clock.runUntilIdle();
  EXPECT_EQ(h_.trashed(), std::vector<std::string>{"next.txt"});
  EXPECT_EQ(h_.view.written, std::vector<std::string>{"1.nc"});
  EXPECT_EQ(h_.questions.log.size(), 2u);
}

TEST_F(QueueTest, RunsAThousandArrivalsOnceEachInOrder) {
  h_.writer->editSetting(layout::SettingField::CanvasHeight, "100000", 6);
  for (int i = 0; i < 1000; ++i) arrive("t" + std::to_string(i) + ".txt", "I");
  h_.clock.runUntilIdle();
  ASSERT_EQ(h_.trashed().size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(h_.trashed()[i], "t" + std::to_string(i) + ".txt");
  EXPECT_EQ(h_.view.written.size(), 1000u);
  EXPECT_EQ(h_.view.written.back(), "1000.nc");
}

}  // namespace
}  // namespace writer
