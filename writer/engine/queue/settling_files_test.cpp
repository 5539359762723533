#include "writer/engine/queue/settling_files.h"

#include <gtest/gtest.h>

#include "core/virtual_clock.h"

namespace writer {
namespace {

using std::chrono::milliseconds;

class SettlingFilesTest : public ::testing::Test {
 protected:
  // Runs the clock on by the given time.
  void wait(milliseconds time) { clock.advanceBy(time); }

  core::VirtualClock clock;
  std::vector<std::string> handed;
  SettlingFiles files{clock, [this](const std::string& path) { handed.push_back(path); }};
};

TEST_F(SettlingFilesTest, AFileIsHandedOnOnceItHasSettled) {
  files.changed("a.txt", FileChange::Added);
  wait(SettlingFiles::kSettleTime - milliseconds(1));
  EXPECT_TRUE(handed.empty());
  wait(milliseconds(1));
  EXPECT_EQ(handed, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(files.waiting(), 0u);
}

// An upload that reopens its file to append, with pauses shorter than the settle time, is one
// file, handed on a settle time after its last close; a pause while it is open holds it however
// long it lasts.
TEST_F(SettlingFilesTest, EveryChangeBeforeItSettlesStartsTheSettleTimeAgain) {
  files.changed("a.txt", FileChange::Added);
  for (int burst = 0; burst < 5; ++burst) {
    wait(milliseconds(900));
    files.changed("a.txt", FileChange::Reopened);
    wait(milliseconds(5000));  // writing slowly, the file open all the while
    files.changed("a.txt", FileChange::Closed);
  }
  EXPECT_TRUE(handed.empty());
  wait(SettlingFiles::kSettleTime);
  EXPECT_EQ(handed, std::vector<std::string>{"a.txt"});
  // Changed again after it was handed on: nobody waits for it any more.
  files.changed("a.txt", FileChange::Reopened);
  files.changed("a.txt", FileChange::Closed);
  wait(SettlingFiles::kSettleTime * 2);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(SettlingFilesTest, OnlyAddedFilesAreWaitedForAndOnesGoneAreForgotten) {
  files.changed("old.txt", FileChange::Reopened);
  files.changed("old.txt", FileChange::Closed);
  files.changed("tmp", FileChange::Added);
  files.changed("tmp", FileChange::Gone);  // renamed to its real name, which is added
  files.changed("b.txt", FileChange::Added);
  files.changed("c.txt", FileChange::Added);
  EXPECT_EQ(files.waiting(), 2u);
  wait(SettlingFiles::kSettleTime);
  EXPECT_EQ(handed, (std::vector<std::string>{"b.txt", "c.txt"}));
}

}  // namespace
}  // namespace writer
