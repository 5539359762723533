#include "writer/app/folder_watch.h"

#include <gtest/gtest.h>

#include <QThread>
#include <fstream>
#include <vector>

#include "testing/qt_wait.h"
#include "testing/temp_dir.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

namespace fs = std::filesystem;
using testing_support::waitUntil;

void writeFile(const fs::path& path, const std::string& bytes = "text") {
  std::ofstream(path, std::ios::binary) << bytes;
}

class FolderWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(watched);
    fs::create_directories(elsewhere);
  }

  // The paths reported up to and including the marker file, which is written last, so every
  // change made before it has been seen when it arrives.
  std::vector<std::string> reportedUpToMarker() {
    writeFile(watched / "marker");
    const std::string marker = watched.string() + "/marker";
    EXPECT_TRUE(waitUntil([&] { return !added.empty() && added.back() == marker; }));
    std::vector<std::string> before = added;
    if (!before.empty()) before.pop_back();
    return before;
  }

  testing_support::TempDir dir;
  fs::path watched = dir / "dat";
  fs::path elsewhere = dir / "elsewhere";
  std::vector<std::string> added;
  FolderWatch watch{[this](const std::string& path, FileChange change) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    if (change == FileChange::Added) added.push_back(path);
  }};
};

TEST_F(FolderWatchTest, ReportsNewFilesAndFilesMovedIn) {
  writeFile(elsewhere / "moved.txt");
  ASSERT_TRUE(watch.start(watched));
  writeFile(watched / "written.txt");
  fs::rename(elsewhere / "moved.txt", watched / "moved.txt");
  writeFile(watched / " padded name.txt\t");
  EXPECT_EQ(
      reportedUpToMarker(),
      (std::vector<std::string>{watched.string() + "/written.txt", watched.string() + "/moved.txt",
                                watched.string() + "/ padded name.txt\t"}));
}

TEST_F(FolderWatchTest, ReportsLinksCreatedInTheFolderAndNamesInAnyBytes) {
  writeFile(elsewhere / "target.txt");
  ASSERT_TRUE(watch.start(watched));
  fs::create_symlink(elsewhere / "target.txt", watched / "symbolic.txt");
  fs::create_hard_link(elsewhere / "target.txt", watched / "hard.txt");
  const std::string notUtf8 = "caf\xE9 \xFF.txt";
  writeFile(watched / notUtf8);
  EXPECT_EQ(reportedUpToMarker(), (std::vector<std::string>{watched.string() + "/symbolic.txt",
                                                            watched.string() + "/hard.txt",
                                                            watched.string() + "/" + notUtf8}));
}

TEST_F(FolderWatchTest, IgnoresChangesRemovalsAndFoldersButNotRenamesInside) {
  writeFile(watched / "old.txt");
  writeFile(watched / "plan");
  ASSERT_TRUE(watch.start(watched));
  writeFile(watched / "old.txt", "changed");           // an existing file rewritten
  fs::rename(watched / "plan", watched / "plan.txt");  // renamed inside the folder
  fs::remove(watched / "old.txt");
  fs::create_directory(watched / "sub");
  writeFile(watched / "sub" / "deep.txt");  // subfolders are not watched
  fs::rename(watched / "plan.txt", elsewhere / "plan.txt");
  EXPECT_EQ(reportedUpToMarker(), std::vector<std::string>{watched.string() + "/plan.txt"});
}

TEST_F(FolderWatchTest, HandsOverOneAdditionAtATime) {
  std::vector<std::string> order;
  bool inside = false;
  FolderWatch nested([&](const std::string& path, FileChange change) {
    if (change != FileChange::Added) return;
    EXPECT_FALSE(inside) << "an addition arrived while the previous one was being handled";
    inside = true;
    order.push_back(path);
    if (order.size() == 1) {
      writeFile(watched / "second");
      // The event loop runs while the second file is being noticed; it must not be handed over
      // before this call returns.
      waitUntil([&] { return order.size() > 1; }, 200);
    }
    inside = false;
  });
  ASSERT_TRUE(nested.start(watched));
  writeFile(watched / "first");
  EXPECT_TRUE(waitUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order,
            (std::vector<std::string>{watched.string() + "/first", watched.string() + "/second"}));
}

TEST_F(FolderWatchTest, StopsWithAnAdditionPending) {
  ASSERT_TRUE(watch.start(watched));
  writeFile(watched / "pending.txt");
  // Give the watch thread time to post the addition without letting the event loop run it.
  QThread::msleep(100);
  watch.stop();
  QCoreApplication::processEvents();
  EXPECT_TRUE(added.empty());
  watch.stop();  // a second stop is harmless
}

TEST_F(FolderWatchTest, AMissingFolderIsNotWatched) { EXPECT_FALSE(watch.start(dir / "missing")); }

}  // namespace
}  // namespace writer

namespace writer {
namespace {

// A thousand texts dropped into "dat" within a second: the real watch hands every one to the
// writer, which runs and saves each once, in the order of arrival.
TEST(FolderWatchLoad, AThousandArrivalsAreRunOnceEachInOrder) {
  testing::WriterHarness h;
  Writer& writer = h.start();
  writer.editSetting(layout::SettingField::CanvasHeight, "100000", 6);  // one canvas for everything
  // The watch sees a real folder; each file it reports reaches the writer's files in memory.
  testing_support::TempDir dat;
  FolderWatch watch([&](const std::string& path, FileChange change) {
    if (change != FileChange::Added) return;
    const std::filesystem::path arrived = h.home / "dat" / std::filesystem::path(path).filename();
    h.files.addFile(arrived, "I");
    writer.fileAdded(arrived.string());
  });
  ASSERT_TRUE(watch.start(dat.path()));
  constexpr int kFiles = 1000;
  for (int i = 0; i < kFiles; ++i) writeFile(dat / ("t" + std::to_string(i) + ".txt"), "I");
  ASSERT_TRUE(testing_support::waitUntil([&] { return writer.queueLength() == kFiles; }, 30000))
      << writer.queueLength();
  h.clock.runUntilIdle();
  const std::vector<std::string> trashed = h.trashed();
  ASSERT_EQ(trashed.size(), static_cast<std::size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(trashed[i], "t" + std::to_string(i) + ".txt");
  EXPECT_EQ(h.view.written.size(), static_cast<std::size_t>(kFiles));
  // The last text is the 1000th 'I', on the seventh line of the one canvas.
  EXPECT_EQ(h.file("1000.nc"), "G0  X138 Y99860 Z4 \r\nG1  Z1 \r\nG1  X138 Y99870 \r\nG0  Z4 \r\n");
}

}  // namespace
}  // namespace writer
