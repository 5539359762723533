/*
 * Drives the plotter dialog through its own buttons, labels and lists against a simulated Grbl
 * board. A test writes G-code files to a temporary folder, opens the dialog on them, connects it
 * to the board's port and clicks. It then waits for a widget to show the outcome before it looks
 * at the lines the board took. The dialog gets its files through a callback on lastRun, so a test
 * can change that list while the dialog is open.
 */
#include "writer/app/plotter_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>

#include "testing/named_child.h"
#include "testing/pumped_board.h"
#include "testing/qt_wait.h"
#include "testing/temp_dir.h"

namespace writer {
namespace {

using sender::testing::FakeGrbl;

using testing_support::PumpedBoard;

class PlotterDialogTest : public ::testing::Test {
 protected:
  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    auto path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void open(std::vector<std::filesystem::path> files) {
    lastRun = std::move(files);
    dialog =
        std::make_unique<PlotterDialog>(PlotterSources{[this] { return lastRun; },
                                                       [] {
                                                         // The programs below travel at Z4 and draw at Z1,
                                                         // matching these two codes.
                                                         return sender::PenCodeTexts{"Z4", "Z1"};
                                                       },
                                                       folder.path()},
                                        nullptr);
    // Replaced before the dialog is shown: each question is answered with yes and recorded, so no
    // box waits for a user and a test can check what was asked.
    dialog->ask = [this](const QString& text) {
      questions << text;
      return true;
    };
    dialog->show();
  }
  template <typename T>
  T* child(const char* name) {
    return testing_support::namedChild<T>(*dialog, name);
  }
  // An enabled start button is taken as the sign that the connection is up; false means the wait
  // ended without it.
  bool connectTo(PumpedBoard& board) {
    dialog->connectPort(board.portPath());
    return testing_support::waitUntil(
        [&] { return child<QPushButton>("startButton")->isEnabled(); });
  }

  // The folder and the list come before the dialog, so they are destroyed after it and its
  // callback never reads a dead list.
  testing_support::TempDir folder;
  std::vector<std::filesystem::path> lastRun;
  std::unique_ptr<PlotterDialog> dialog;
  QStringList questions;
};

// Five lines, with double blanks inside and a blank before each line end but the first; the tests
// rely on both the count and the spacing.
const char* kProgram = "G21 G90 G94 F1000\r\nG0  X1 Y1 Z4 \r\nG1  Z1 \r\nG1  X2 Y3 \r\nG0  Z4 \r\n";

TEST_F(PlotterDialogTest, ChecksThenPlotsTheFilesOfTheLastRun) {
  PumpedBoard board;
  open({writeFile("1.nc", "G21 G90\r\nG0 Z4\r\nG1 X5 Y5\r\n"), writeFile("2.nc", kProgram)});
  EXPECT_EQ(child<QListWidget>("filesList")->count(), 2);
  ASSERT_TRUE(connectTo(board));
  EXPECT_EQ(child<QLabel>("versionLabel")->text(), "Grbl 1.1h");

  child<QPushButton>("checkButton")->click();
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return child<QPushButton>("startButton")->isEnabled(); }));
  ASSERT_EQ(child<QListWidget>("errorsList")->count(), 1);
  EXPECT_EQ(child<QListWidget>("errorsList")->item(0)->text(),
            "1.nc:3: error:22 undefined feed rate: no feed rate (F word) has been set: G1 X5 Y5");
  EXPECT_TRUE(board.board.takenLines().empty());  // nothing ran in the check

  // Drops the faulty 1.nc; the button then makes the dialog take the list again, leaving 2.nc
  // alone to plot.
  lastRun.erase(lastRun.begin());
  dialog->findChild<QPushButton*>("lastRunButton")->click();
  child<QPushButton>("startButton")->click();
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return child<QLabel>("progressLabel")->text().contains("Done"); }));
  EXPECT_EQ(board.board.state(), "Idle");
  // The blank at the end of the file's line is gone, while the two inside it are kept.
  EXPECT_EQ(board.board.takenLines().back(), "G0  Z4");
  EXPECT_TRUE(child<QPlainTextEdit>("console")->toPlainText().contains("> G1  X2 Y3"));
  EXPECT_EQ(board.board.droppedBytes(), 0u);
  // One file needs no change of sheet, so nothing was asked.
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(PlotterDialogTest, AsksForTheNextSheetBetweenFiles) {
  PumpedBoard board;
  open({writeFile("1.nc", kProgram), writeFile("2.nc", kProgram)});
  ASSERT_TRUE(connectTo(board));
  child<QPushButton>("startButton")->click();
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return child<QLabel>("progressLabel")->text().contains("Done"); }));
  // Two files have one boundary between them, hence exactly one question.
  EXPECT_EQ(questions, QStringList{"Вложите следующий лист\r\nPut in the next sheet"});
  // Both files ran whole: 2 x 5 lines.
  EXPECT_EQ(board.board.takenLines().size(), 10u);
}

TEST_F(PlotterDialogTest, AnUnpluggedPortEndsTheJobAndFreesTheControls) {
  FakeGrbl::Faults faults;
  // Three of the program's five lines, so the port goes away in the middle of the job.
  faults.disconnectAfterLine = 3;
  PumpedBoard board(std::chrono::milliseconds(2), faults);
  open({writeFile("1.nc", kProgram)});
  ASSERT_TRUE(connectTo(board));
  child<QPushButton>("startButton")->click();
  // The match is case-sensitive, so a caption such as "Disconnect" would not satisfy it.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return child<QPushButton>("connectButton")->text().contains("Connect"); }));
  EXPECT_FALSE(dialog->jobRunning());
  EXPECT_TRUE(child<QLabel>("problemLabel")->text().contains("went away"));
}

TEST_F(PlotterDialogTest, StopThenRunsOnceTheStopIsComplete) {
  PumpedBoard board;
  std::string many = "G21 G90 G94 F1000\r\n";
  // With the header this makes 201 lines, enough for the stop to arrive while the job is still
  // under way.
  for (int i = 0; i < 200; ++i) many += "G1 X" + std::to_string(i) + " Y1\r\n";
  open({writeFile("1.nc", many)});
  ASSERT_TRUE(connectTo(board));
  child<QPushButton>("startButton")->click();
  ASSERT_TRUE(testing_support::waitUntil([&] { return board.board.takenLines().size() > 20; }));
  bool done = false;
  dialog->stopThen([&] { done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
  EXPECT_TRUE(board.board.alarmsRaised().empty());
  // The program has no Z word, so this last line comes from the pen codes given in open().
  EXPECT_EQ(board.board.takenLines().back(), "Z4");
}

}  // namespace
}  // namespace writer
