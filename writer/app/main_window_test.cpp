#include "writer/app/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/disk_file_system.h"
#include "core/profile_file.h"
#include "testing/named_child.h"
#include "testing/pumped_board.h"
#include "testing/qt_wait.h"
#include "testing/temp_dir.h"
#include "writer/app/help_link.h"
#include "writer/app/machine_dialog.h"
#include "writer/app/pacing_scheduler.h"
#include "writer/app/plotter_dialog.h"
#include "writer/app/preview_surface.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/settings/machine_presets.h"

namespace writer {
namespace {

namespace fs = std::filesystem;
using testing_support::waitUntil;

// The answers a user would give, and what the window showed.
class ScriptedDialogs : public WindowDialogs {
 public:
  struct Shown {
    std::string text;
    std::string title;
  };

  bool confirmNextCanvas(const std::string& text, const std::string& title) override {
    nextCanvas.push_back({text, title});
    return nextCanvasAnswers.empty() || takeFront(nextCanvasAnswers);
  }
  void warnFontNotSelected(const std::string& text, const std::string& title) override {
    fontWarnings.push_back({text, title});
  }
  void showFormulaFailure(const std::string& text) override { problems.push_back(text); }
  void reportProblem(const std::string& text) override { problems.push_back(text); }
  std::optional<std::string> chooseFontFile(const folders::ProgramFolder& folder) override {
    fontFolders.push_back({folder.fontsFolder(), folder.shippedFontsFolder()});
    return fontChoices.empty() ? std::nullopt : takeFront(fontChoices);
  }
  void showRefusal(const std::string& text, const std::string& title) override {
    refusals.push_back({text, title});
  }
  CloseAnswer askBeforeClosing(const std::string& text) override {
    closeQuestions.push_back(text);
    return closeAnswers.empty() ? CloseAnswer::Cancel : takeFront(closeAnswers);
  }

  std::deque<bool> nextCanvasAnswers;  // OK when empty
  std::deque<std::optional<std::string>> fontChoices;
  std::vector<std::pair<fs::path, fs::path>> fontFolders;  // the user's and the shipped fonts
  std::deque<CloseAnswer> closeAnswers;                    // Cancel when empty
  std::vector<std::string> closeQuestions;
  std::vector<Shown> nextCanvas;
  std::vector<Shown> fontWarnings;
  std::vector<Shown> refusals;
  std::vector<std::string> problems;

 private:
  template <typename T>
  static T takeFront(std::deque<T>& queue) {
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
  }
};

// Takes the address the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// A font of 256 lines, all empty but line 73 ('I').
std::string fontWithI(const std::string& glyph) {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += (code == 73 ? glyph : std::string()) + "\r\n";
  return bytes;
}

const std::string kGlyphI = "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G0 Z4|";
const std::string kWideGlyphI = "G0 X5 Y0 Z4|G1 Z0|G1 X5 Y20|G0 Z4|";
const std::string kWorkedExampleFile = "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n";

// The disk, noting which thread read each file.
class ThreadNotingDisk : public core::DiskFileSystem {
 public:
  core::FileContent readFile(const fs::path& path) const override {
    {
      std::lock_guard lock(mutex_);
      readers_[path.filename().string()] = std::this_thread::get_id();
    }
    return DiskFileSystem::readFile(path);
  }
  std::thread::id readerOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return readers_.at(name);
  }

 private:
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::thread::id> readers_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"Fonts", "G-c", "dat", "share"})
      fs::create_directories(home / folder);
    // The trash of the tests lies in the temporary home, on the same file system as dat/.
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString((home / "share").string())));
    ASSERT_TRUE(disk.writeFile(home / "Fonts" / "1.shom", fontWithI(kGlyphI)));
  }

  void writeSettings() {
    std::string text = "[params]\r\n";
    for (const auto& [key, value] : settings) text.append(key).append("=").append(value) += "\r\n";
    ASSERT_TRUE(disk.writeFile(home / "pysk.ini", text));
  }

  MainWindow& open(const fs::path& shippedFolder = {}) {
    window = std::make_unique<MainWindow>(MainWindowEnvironment{
        scheduler, dialogs, disk, folders::ProgramFolder(home, shippedFolder), helpAddress, {}});
    window->show();
    return *window;
  }

  template <typename T>
  T* child(const char* name) {
    return testing_support::namedChild<T>(*window, name);
  }
  QPushButton* button(const char* name) { return child<QPushButton>(name); }
  QLineEdit* field(const char* name) { return child<QLineEdit>(name); }
  QPlainTextEdit* textArea() { return child<QPlainTextEdit>("textArea"); }

  QStringList outputList() {
    QAbstractItemModel* model = child<QListView>("outputList")->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
      lines << model->data(model->index(row, 0)).toString();
    return lines;
  }

  void type(const QString& text) { QTest::keyClicks(textArea(), text); }

  // A drag of local files entering the window and dropped on it; true when the window took it.
  bool dropFiles(const std::vector<fs::path>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const fs::path& path : paths)
      urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    return enter.isAccepted() && drop.isAccepted();
  }

  // Start, then wait until the run has stopped by itself.
  void runToEnd() {
    QTest::mouseClick(button("startButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return window->writer().runState() == RunState::Stopped; }));
  }

  // The files of a run of the batch mode on the text, in a home of its own with the same
  // settings and font.
  std::map<std::string, std::string> filesOfBatch(const std::string& text) {
    const fs::path batchHome = dir / "batch";
    fs::create_directories(batchHome / "G-c");
    fs::copy(home / "Fonts", batchHome / "Fonts");
    fs::copy_file(home / "pysk.ini", batchHome / "pysk.ini");
    EXPECT_TRUE(disk.writeFile(batchHome / "text.txt", text));
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runBatch({"--batch", (batchHome / "text.txt").string()}, batchHome, disk,
                       BatchStreams{in, out, err}),
              0)
        << err.str();
    return filesIn(batchHome / "G-c");
  }
  std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder))
      contents[entry.path().filename().string()] = *disk.readBytes(entry.path());
    return contents;
  }

  std::string outputFile(int number) {
    return disk.readBytes(home / "G-c" / (std::to_string(number) + ".nc")).value_or("<none>");
  }
  std::string setting(const char* key) {
    return core::ProfileFile(disk, home / "pysk.ini").read("params", key);
  }

  testing_support::TempDir dir;
  fs::path home = dir / "home";
  std::map<std::string, std::string> settings{
      {"sh", "1"},  {"ms-int", "20"},   {"otstup", "35"},  {"x", "300"},
      {"y", "400"}, {"kod-opus", "Z1"}, {"kod-pod", "Z4"}, {"flag avto sohr", "0"}};
  QUrl helpAddress = QUrl(QStringLiteral("file:///usr/share/doc/penscribe-help.html"));
  PacingScheduler scheduler;
  ScriptedDialogs dialogs;
  ThreadNotingDisk disk;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartsWithItsControlsAndTheStoredSettings) {
  settings["kod-opus"] = "M3";
  settings["kod-pod"] = "M5";
  settings["x"] = "250";
  writeSettings();
  open();
  EXPECT_EQ(window->windowTitle(), "Penscribe");
  EXPECT_EQ(window->geometry(), QRect(10, 10, 1128, 662));

  struct Control {
    const char* name;
    QRect geometry;
    const char* text;
  };
  const Control buttons[] = {
      {"fontButton", QRect(15, 559, 120, 50), "Выбор шрифта\nFont selection\n"},
      {"startButton", QRect(160, 565, 125, 45), "Пуск Start"},
      {"saveButton", QRect(940, 515, 125, 45), "Сохранить Save\n\n"},
      {"eraseButton", QRect(120, 525, 105, 45), "Стереть\nErase"},
  };
  for (const Control& control : buttons) {
    EXPECT_EQ(button(control.name)->geometry(), control.geometry) << control.name;
    EXPECT_EQ(button(control.name)->text(), QString::fromUtf8(control.text)) << control.name;
  }
  const Control fields[] = {
      {"penUpField", QRect(17, 515, 100, 20), "M5"},
      {"penDownField", QRect(162, 515, 115, 20), "M3"},
      {"fontSizeField", QRect(400, 181, 33, 20), "1"},
      {"lineIntervalField", QRect(487, 181, 33, 20), "20"},
      {"rightFieldField", QRect(441, 306, 50, 20), "35"},
      {"canvasWidthField", QRect(393, 63, 45, 20), "250"},
      {"canvasHeightField", QRect(460, 63, 45, 20), "400"},
  };
  for (const Control& control : fields) {
    EXPECT_EQ(field(control.name)->geometry(), control.geometry) << control.name;
    EXPECT_EQ(field(control.name)->text(), QString::fromUtf8(control.text)) << control.name;
  }
  EXPECT_FALSE(button("saveButton")->isVisible());  // "flag avto sohr" is 0
  EXPECT_EQ(child<QWidget>("textArea")->geometry(), QRect(10, 15, 275, 295));
  EXPECT_EQ(child<QWidget>("queueList")->geometry(), QRect(15, 325, 265, 65));
  EXPECT_EQ(child<QWidget>("settingsGroup")->geometry(), QRect(320, 15, 554, 588));

  auto* output = child<QListView>("outputList");
  EXPECT_EQ(output->geometry(), QRect(890, 60, 215, 410));
  EXPECT_EQ(output->palette().color(QPalette::Base), QColor(0, 0, 0));
  EXPECT_EQ(output->palette().color(QPalette::Text), QColor(0, 255, 0));
  EXPECT_TRUE(output->font().bold());

  const QImage& picture = window->preview().picture();
  EXPECT_EQ(picture.size(), QSize(310, 420));
  EXPECT_EQ(picture.pixel(150, 200), PreviewSurface::kBackground);
}

TEST_F(MainWindowTest, FirstStartWithoutSettingsShowsWhatWasRead) {
  open();
  EXPECT_EQ(field("penDownField")->text(), "");
  EXPECT_EQ(field("penUpField")->text(), "");
  EXPECT_FALSE(button("saveButton")->isVisible());
  const std::pair<const char*, layout::SettingField> settingFields[] = {
      {"fontSizeField", layout::SettingField::FontSize},
      {"lineIntervalField", layout::SettingField::LineInterval},
      {"rightFieldField", layout::SettingField::RightField},
      {"canvasWidthField", layout::SettingField::CanvasWidth},
      {"canvasHeightField", layout::SettingField::CanvasHeight}};
  for (const auto& [name, which] : settingFields) {
    EXPECT_EQ(field(name)->text().toStdString(), window->writer().settingText(which)) << name;
  }
}

TEST_F(MainWindowTest, AMissingSettingsFileGetsTheShippedOne) {
  const fs::path shipped = dir / "shipped";
  fs::create_directories(shipped);
  const std::string initial = "[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\n";
  ASSERT_TRUE(disk.writeFile(shipped / "pysk.ini", initial));
  open(shipped);
  EXPECT_EQ(disk.readBytes(home / "pysk.ini"), initial);
  EXPECT_EQ(field("canvasHeightField")->text(), "400");
  EXPECT_TRUE(dialogs.problems.empty());
}

// Settings on which no character fits name themselves once at Start; the run does not start
// and no next canvas is asked for.
TEST_F(MainWindowTest, StartNamesTheSettingsThatLeaveNoRoom) {
  settings["y"] = "10";
  writeSettings();
  open();
  type(QStringLiteral("II"));
  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  ASSERT_EQ(dialogs.problems.size(), 1u);
  EXPECT_NE(dialogs.problems[0].find("The canvas cannot take a character: y=10"),
            std::string::npos);
  EXPECT_EQ(button("startButton")->text(), "Пуск Start");
  EXPECT_EQ(window->writer().runState(), RunState::Stopped);
  EXPECT_TRUE(dialogs.nextCanvas.empty());
}

TEST_F(MainWindowTest, TheWorkedExampleRunsToItsFile) {
  writeSettings();
  open();
  type(QStringLiteral("I"));
  EXPECT_EQ(window->writer().text(), "I");
  runToEnd();

  EXPECT_EQ(outputFile(1), kWorkedExampleFile);
  EXPECT_EQ(textArea()->toPlainText(), "");
  EXPECT_EQ(button("startButton")->text(), "Пуск Start");
  // The saved lines leave the list 90 ms after the save.
  EXPECT_TRUE(waitUntil([&] { return outputList().isEmpty(); }));

  // The stroke from (2, 380) up to (2, 390): rows 20 down to 11 of column 2; the segment's
  // last pixel (row 10) stays unset.
  const QImage& picture = window->preview().picture();
  for (int row = 11; row <= 20; ++row)
    EXPECT_EQ(picture.pixel(2, row), PreviewSurface::kPen) << row;
  EXPECT_EQ(picture.pixel(2, 10), PreviewSurface::kBackground);
  EXPECT_EQ(picture.pixel(2, 21), PreviewSurface::kBackground);
  EXPECT_EQ(picture.pixel(3, 15), PreviewSurface::kBackground);
  // The test font's empty first line counts as no font: typing warned, titled with the text.
  ASSERT_EQ(dialogs.fontWarnings.size(), 1u);
  EXPECT_EQ(dialogs.fontWarnings[0].title, "I");
}

TEST_F(MainWindowTest, TheSaveButtonWritesWhatTheRunCollected) {
  settings["flag avto sohr"] = "1";
  writeSettings();
  open();
  EXPECT_TRUE(button("saveButton")->isVisible());
  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_TRUE(waitUntil([&] { return outputList().size() == 4; }));
  EXPECT_EQ(outputList(), QStringList({"G0  X2 Y380 Z4 ", "G1  Z1 ", "G1  X2 Y390 ", "G0  Z4 "}));
  EXPECT_FALSE(fs::exists(home / "G-c" / "1.nc"));

  QTest::mouseClick(button("saveButton"), Qt::LeftButton);
  EXPECT_EQ(outputFile(1), kWorkedExampleFile);
  EXPECT_TRUE(waitUntil([&] { return outputList().isEmpty(); }));
}

// Canvas height 30: the first line lies at base 10, the second would lie at -10, where the room
// test gives -10 + 20 = 10, so the second 'I' asks for the next canvas.
TEST_F(MainWindowTest, AFullCanvasAsksForTheNextOne) {
  settings["y"] = "30";
  writeSettings();
  open();
  type(QStringLiteral("I"));
  QTest::keyClick(textArea(), Qt::Key_Return);
  type(QStringLiteral("I"));
  EXPECT_EQ(window->writer().text(), "I\r\nI");  // typed line breaks are CR LF

  runToEnd();
  ASSERT_EQ(dialogs.nextCanvas.size(), 1u);
  EXPECT_EQ(dialogs.nextCanvas[0].text, "Следующий холст\r\nThe next canvas");
  EXPECT_EQ(dialogs.nextCanvas[0].title, "10");
  const std::string canvas = "G0  X2 Y10 Z4 \r\nG1  Z1 \r\nG1  X2 Y20 \r\nG0  Z4 \r\n";
  EXPECT_EQ(outputFile(1), canvas);
  EXPECT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "2.nc"); }));
  EXPECT_EQ(outputFile(2), canvas);
}

TEST_F(MainWindowTest, TheWindowWritesTheSameFilesAsTheBatchMode) {
  settings["y"] = "30";
  writeSettings();
  const std::string text = "I I\r\nII\r\nI";
  const auto batchFiles = filesOfBatch(text);
  open();
  type(QStringLiteral("I I"));
  QTest::keyClick(textArea(), Qt::Key_Return);
  type(QStringLiteral("II"));
  QTest::keyClick(textArea(), Qt::Key_Return);
  type(QStringLiteral("I"));
  ASSERT_EQ(window->writer().text(), text);
  runToEnd();
  EXPECT_GE(batchFiles.size(), 3u);
  EXPECT_EQ(filesIn(home / "G-c"), batchFiles);
  EXPECT_GE(dialogs.nextCanvas.size(), 2u);
}

// Word wrap, margins, centred lines, an indent and a fresh canvas per text, drawn fast: the same
// files again, and each text starts at the top of its own file.
TEST_F(MainWindowTest, ThePageAndTheFastSpeedWriteTheBatchsFiles) {
  settings.insert({{"perenos", "1"},
                   {"pole", "2"},
                   {"pole-verh", "5"},
                   {"vyravn", "1"},
                   {"abzac", "3"},
                   {"novyi holst", "1"},
                   {"skorost", "1"}});
  settings["x"] = "20";
  settings["otstup"] = "4";
  writeSettings();
  const std::string text = "III IIII IIIII I\r\nII III";
  const auto batchFiles = filesOfBatch(text);
  open();
  EXPECT_EQ(child<QComboBox>("speedBox")->currentIndex(), 1);
  // The preview shows the margins and the right-hand edge.
  EXPECT_EQ(window->preview().guides(), (PreviewSurface::Guides{2, 5, 16}));
  ASSERT_TRUE(disk.writeFile(dir / "text.txt", text));
  window->writer().loadTextFile(dir / "text.txt");
  ASSERT_TRUE(waitUntil([&] { return window->writer().text() == text; }));
  runToEnd();
  // The second text begins a canvas of its own.
  window->writer().loadTextFile(dir / "text.txt");
  ASSERT_TRUE(waitUntil([&] { return window->writer().text() == text; }));
  runToEnd();
  auto windowFiles = filesIn(home / "G-c");
  ASSERT_EQ(windowFiles.count("2.nc"), 1u);
  EXPECT_EQ(windowFiles.at("2.nc"), windowFiles.at("1.nc"));
  windowFiles.erase("2.nc");
  EXPECT_EQ(windowFiles, batchFiles);
  EXPECT_NE(batchFiles.at("1.nc").find("G0  X"), std::string::npos);

  // The choice "as drawn" is kept for the next start.
  emit child<QComboBox>("speedBox")->activated(0);
  EXPECT_EQ(setting("skorost"), "0");
  window.reset();
  open();
  EXPECT_EQ(child<QComboBox>("speedBox")->currentIndex(), 0);
}

TEST_F(MainWindowTest, ASaveThatCannotBeWrittenIsReported) {
  writeSettings();
  fs::remove_all(home / "G-c");
  open();
  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_EQ(dialogs.problems.size(), 1u);
}

// A canvas that could not be saved stops the run with Start on the button, and the message says
// how to go on; Start, once the folder is back, saves that canvas and goes on.
TEST_F(MainWindowTest, AFailedCanvasSaveShowsStartAndHowToTryAgain) {
  settings["y"] = "30";
  writeSettings();
  fs::remove_all(home / "G-c");
  open();
  type(QStringLiteral("I"));
  QTest::keyClick(textArea(), Qt::Key_Return);
  type(QStringLiteral("I"));
  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialogs.problems.empty(); }));
  EXPECT_NE(dialogs.problems[0].find("press Start to try again"), std::string::npos);
  EXPECT_EQ(button("startButton")->text(), "Пуск Start");
  EXPECT_EQ(window->writer().runState(), RunState::Stopped);
  EXPECT_EQ(window->writer().outputLines().size(), 4u);  // the canvas stays listed

  fs::create_directories(home / "G-c");
  runToEnd();
  EXPECT_EQ(dialogs.nextCanvas.size(), 2u);  // asked again for the same character
  const std::string canvas = "G0  X2 Y10 Z4 \r\nG1  Z1 \r\nG1  X2 Y20 \r\nG0  Z4 \r\n";
  EXPECT_EQ(outputFile(1), canvas);
  EXPECT_EQ(outputFile(2), canvas);
  EXPECT_EQ(dialogs.problems.size(), 1u);
}

// Closing asks only when G-code lines not yet in a file, or an unfinished run, would be lost.
TEST_F(MainWindowTest, ClosingAsksBeforeLinesAreLost) {
  settings["flag avto sohr"] = "1";  // a text's end leaves its lines for the Save button
  writeSettings();
  open();
  EXPECT_TRUE(window->close());  // nothing to lose, nothing asked
  EXPECT_TRUE(dialogs.closeQuestions.empty());

  using Answer = WindowDialogs::CloseAnswer;
  struct Case {
    Answer answer;
    bool closed;
    const char* file;  // 1.nc afterwards
  };
  for (const Case& c :
       {Case{Answer::Cancel, false, "<none>"}, Case{Answer::Discard, true, "<none>"},
        Case{Answer::Save, true, kWorkedExampleFile.c_str()}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    fs::remove_all(home / "G-c");
    fs::create_directories(home / "G-c");
    dialogs.closeQuestions.clear();
    open();
    type(QStringLiteral("I"));
    runToEnd();
    dialogs.closeAnswers = {c.answer};
    EXPECT_EQ(window->close(), c.closed);
    ASSERT_EQ(dialogs.closeQuestions.size(), 1u);
    EXPECT_NE(dialogs.closeQuestions[0].find("4 G-code lines are not in a file yet"),
              std::string::npos)
        << dialogs.closeQuestions[0];
    EXPECT_EQ(window->isVisible(), !c.closed);
    EXPECT_EQ(outputFile(1), c.file);
  }
}

// Closing during a run says so; Cancel lets the run go on.
TEST_F(MainWindowTest, ClosingDuringARunAsksAndCancelGoesOn) {
  writeSettings();
  open();
  type(QString(40, QLatin1Char('I')));
  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !outputList().isEmpty(); }));
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.closeQuestions.size(), 1u);
  EXPECT_NE(dialogs.closeQuestions[0].find("The run has not reached the end of its text"),
            std::string::npos);
  EXPECT_EQ(window->writer().runState(), RunState::Running);
  EXPECT_TRUE(waitUntil([&] { return window->writer().runState() == RunState::Stopped; }));
  EXPECT_EQ(outputFile(1).substr(0, 16), "G0  X2 Y380 Z4 \r");
}

TEST_F(MainWindowTest, CancelOnTheNextCanvasHoldsTheRunUntilStartIsPressedTwice) {
  settings["y"] = "30";
  writeSettings();
  dialogs.nextCanvasAnswers = {false};
  open();
  type(QStringLiteral("I"));
  QTest::keyClick(textArea(), Qt::Key_Return);
  type(QStringLiteral("I"));
  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return dialogs.nextCanvas.size() == 1; }));
  EXPECT_EQ(button("startButton")->text(), "Пауза Pause");
  EXPECT_EQ(window->writer().runState(), RunState::Running);

  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  QTest::mouseClick(button("startButton"), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return window->writer().runState() == RunState::Stopped; }));
  // The character that did not fit was skipped; the text ended and saved the first line only.
  EXPECT_EQ(outputFile(1), "G0  X2 Y10 Z4 \r\nG1  Z1 \r\nG1  X2 Y20 \r\nG0  Z4 \r\n");
  EXPECT_EQ(dialogs.nextCanvas.size(), 1u);
}

TEST_F(MainWindowTest, SettingsEditsAreWrittenAtOnce) {
  writeSettings();
  open();
  QLineEdit* fontSize = field("fontSizeField");
  fontSize->selectAll();
  QTest::keyClicks(fontSize, QStringLiteral("2"));
  EXPECT_EQ(field("lineIntervalField")->text(), "45");  // (2 * 20) + 5
  EXPECT_EQ(setting("sh"), "2");
  EXPECT_EQ(setting("ms-int"), "45");

  // A letter other than e puts the last good text back; nothing is written.
  QLineEdit* width = field("canvasWidthField");
  width->setCursorPosition(1);
  QTest::keyClicks(width, QStringLiteral("k"));
  EXPECT_EQ(width->text(), "300");
  EXPECT_EQ(setting("x"), "300");
  width->setCursorPosition(3);
  QTest::keyClicks(width, QStringLiteral("0"));
  EXPECT_EQ(setting("x"), "3000");

  // Pen codes are written on every keystroke.
  QLineEdit* penDown = field("penDownField");
  penDown->clear();
  QTest::keyClicks(penDown, QStringLiteral("M"));
  EXPECT_EQ(setting("kod-opus"), "M");
  QTest::keyClicks(penDown, QStringLiteral("3"));
  EXPECT_EQ(setting("kod-opus"), "M3");
  QLineEdit* penUp = field("penUpField");
  penUp->selectAll();
  QTest::keyClicks(penUp, QStringLiteral("M5"));
  EXPECT_EQ(setting("kod-pod"), "M5");

  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_EQ(outputFile(1),
            "G0  X4 Y380 M5 \r\nG1  M3 \r\nG1  X4 Y400 \r\nG0  M5 \r\n");  // font size 2
}

// A settings file the window cannot read is told once at start and never rebuilt from the few
// values edited afterwards (a folder in its place stands for one that is not readable).
TEST_F(MainWindowTest, AnUnreadableSettingsFileIsToldOnceAndLeftAlone) {
  fs::create_directories(home / "pysk.ini");
  open();
  ASSERT_EQ(dialogs.problems.size(), 1u);
  EXPECT_NE(dialogs.problems[0].find("could not be read"), std::string::npos);
  QLineEdit* fontSize = field("fontSizeField");
  QTest::keyClicks(fontSize, QStringLiteral("2"));
  QTest::keyClicks(field("penDownField"), QStringLiteral("M3"));
  EXPECT_EQ(dialogs.problems.size(), 1u);
  EXPECT_TRUE(fs::is_directory(home / "pysk.ini"));
}

TEST_F(MainWindowTest, DroppedFilesFillTheTextAreaInOrderAndAreNeverFonts) {
  writeSettings();
  const fs::path font = dir / "wide.shom";
  const fs::path text = dir / "note.txt";
  ASSERT_TRUE(disk.writeFile(font, fontWithI(kWideGlyphI)));
  ASSERT_TRUE(disk.writeFile(text, "I"));
  open();

  EXPECT_TRUE(dropFiles({font, text}));
  EXPECT_TRUE(waitUntil([&] { return textArea()->toPlainText() == "I"; }));
  EXPECT_TRUE(dialogs.fontWarnings.empty());  // a loaded file is no edit
  runToEnd();
  EXPECT_EQ(outputFile(1), kWorkedExampleFile);  // drawn with the default font
}

TEST_F(MainWindowTest, ALoadedUtf8TextShowsAsUnicodeAndKeepsItsLineFeeds) {
  writeSettings();
  const fs::path text = dir / "privet.txt";
  ASSERT_TRUE(disk.writeFile(text, "Привет\nмир"));
  open();
  EXPECT_TRUE(dropFiles({text}));
  EXPECT_TRUE(waitUntil([&] { return !window->writer().text().empty(); }));
  EXPECT_EQ(textArea()->toPlainText(), QStringLiteral("Привет\nмир"));
  EXPECT_EQ(window->writer().text(), "\xCF\xF0\xE8\xE2\xE5\xF2\n\xEC\xE8\xF0");
}

// A text long enough to hold up the window is read on another thread, while the window goes on
// handling events, and shown in part; the writer has all of it.
TEST_F(MainWindowTest, ALongTextIsReadOffTheWindowThreadAndShownInPart) {
  writeSettings();
  std::string longText;
  while (longText.size() < 400'000) longText += std::string(98, 'I') + "\r\n";
  ASSERT_TRUE(disk.writeFile(dir / "long.txt", longText));
  ASSERT_TRUE(disk.writeFile(dir / "short.txt", "II"));
  open();
  type(QStringLiteral("typed"));

  EXPECT_TRUE(dropFiles({dir / "long.txt"}));
  EXPECT_EQ(window->writer().text(), "typed");  // the drop returned before the text arrived
  ASSERT_TRUE(waitUntil([&] { return window->writer().text() != "typed"; }));
  EXPECT_EQ(window->writer().text(), longText);
  EXPECT_NE(disk.readerOf("long.txt"), std::this_thread::get_id());
  EXPECT_TRUE(textArea()->isReadOnly());
  const QString shown = textArea()->toPlainText();
  EXPECT_LE(shown.size(), 256 * 1024);
  EXPECT_TRUE(shown.startsWith(QString(98, QLatin1Char('I')) + QLatin1Char('\n')));
  EXPECT_TRUE(child<QLabel>("largeTextField")->text().contains(QStringLiteral("0.4 MB")));

  // A short text is shown whole and can be edited again.
  EXPECT_TRUE(dropFiles({dir / "short.txt"}));
  ASSERT_TRUE(waitUntil([&] { return window->writer().text() == "II"; }));
  EXPECT_FALSE(textArea()->isReadOnly());
  EXPECT_EQ(textArea()->toPlainText(), "II");
  EXPECT_TRUE(child<QLabel>("largeTextField")->text().isEmpty());
}

TEST_F(MainWindowTest, AQueuedFileRunsWithTheFontInItsName) {
  writeSettings();
  ASSERT_TRUE(disk.writeFile(home / "Fonts" / "wide.shom", fontWithI(kWideGlyphI)));
  open();
  // Written elsewhere and moved in, as a finished file arrives.
  ASSERT_TRUE(disk.writeFile(dir / "note-wide.txt", "I"));
  fs::rename(dir / "note-wide.txt", home / "dat" / "note-wide.txt");

  auto* queue = child<QListWidget>("queueList");
  ASSERT_TRUE(waitUntil([&] { return queue->count() == 1; }));
  EXPECT_EQ(queue->item(0)->text().toStdString(), (home / "dat" / "note-wide.txt").string());
  ASSERT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "1.nc"); }));
  EXPECT_EQ(outputFile(1), "G0  X5 Y380 Z4 \r\nG1  Z1 \r\nG1  X5 Y400 \r\nG0  Z4 \r\n");
  EXPECT_FALSE(fs::exists(home / "dat" / "note-wide.txt"));
  EXPECT_TRUE(fs::exists(home / "share" / "Trash" / "files" / "note-wide.txt"));
  EXPECT_TRUE(waitUntil([&] { return queue->count() == 0; }));
  EXPECT_EQ(window->writer().runState(), RunState::Stopped);
}

// A text in the text area is the user's: a queued file waits in the list until the user empties
// the text area (or runs the text to its end), then runs.
TEST_F(MainWindowTest, AQueuedFileWaitsForTheTextInTheTextArea) {
  writeSettings();
  open();
  type(QStringLiteral("II"));
  ASSERT_TRUE(disk.writeFile(dir / "note.txt", "I"));
  fs::rename(dir / "note.txt", home / "dat" / "note.txt");
  auto* queue = child<QListWidget>("queueList");
  ASSERT_TRUE(waitUntil([&] { return queue->count() == 1; }));
  QTest::qWait(300);  // three checks of the queue would have passed
  EXPECT_EQ(textArea()->toPlainText(), "II");
  EXPECT_TRUE(fs::exists(home / "dat" / "note.txt"));

  textArea()->selectAll();
  QTest::keyClick(textArea(), Qt::Key_Delete);
  ASSERT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "1.nc"); }));
  EXPECT_EQ(outputFile(1), kWorkedExampleFile);
  EXPECT_FALSE(fs::exists(home / "dat" / "note.txt"));
}

// A number beyond the range of a real is refused like a letter: the field keeps its last good
// text and the file never holds "inf".
TEST_F(MainWindowTest, ANumberFieldRefusesANumberBeyondTheRangeOfAReal) {
  writeSettings();
  open();
  QLineEdit* height = field("canvasHeightField");
  height->selectAll();
  QTest::keyClicks(height, QStringLiteral("4e400"));
  EXPECT_EQ(height->text(), "4e40");
  EXPECT_EQ(setting("y"), "40000000000000000000000000000000000000000");
}

// Links made in dat/ and a name that is not UTF-8 are queued, run and moved to the trash; the
// links go, their targets stay as they were.
TEST_F(MainWindowTest, QueuesLinksAndNamesInAnyBytes) {
  writeSettings();
  open();
  ASSERT_TRUE(disk.writeFile(dir / "target.txt", "I"));
  fs::create_symlink(dir / "target.txt", home / "dat" / "symbolic.txt");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "1.nc"); }));
  fs::create_hard_link(dir / "target.txt", home / "dat" / "hard.txt");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "2.nc"); }));
  const std::string notUtf8 = "caf\xE9 \xFF.txt";
  std::ofstream(home / "dat" / notUtf8) << "I";  // written in place, not renamed into place
  ASSERT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "3.nc"); }));
  ASSERT_TRUE(waitUntil([&] { return window->writer().runState() == RunState::Stopped; }));

  // Each 'I' follows the one before it on the line.
  EXPECT_EQ(outputFile(1), kWorkedExampleFile);
  EXPECT_EQ(outputFile(3), "G0  X6 Y380 Z4 \r\nG1  Z1 \r\nG1  X6 Y390 \r\nG0  Z4 \r\n");
  const fs::path trash = home / "share" / "Trash" / "files";
  for (const std::string& name : {std::string("symbolic.txt"), std::string("hard.txt"), notUtf8}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "dat" / name))) << name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(trash / name))) << name;
  }
  EXPECT_TRUE(fs::is_symlink(trash / "symbolic.txt"));
  EXPECT_EQ(disk.readBytes(dir / "target.txt"), "I");
  EXPECT_TRUE(dialogs.problems.empty());
}

TEST_F(MainWindowTest, TheFontButtonRefusesOtherExtensionsAndLoadsAFont) {
  writeSettings();
  ASSERT_TRUE(disk.writeFile(dir / "wide.shom", fontWithI(kWideGlyphI)));
  dialogs.fontChoices = {(dir / "wide.SHOM").string(), std::nullopt, (dir / "wide.shom").string()};
  open(dir / "shipped");
  for (int click = 0; click < 3; ++click) QTest::mouseClick(button("fontButton"), Qt::LeftButton);
  // The dialog opens in the user's fonts and offers the shipped ones.
  ASSERT_EQ(dialogs.fontFolders.size(), 3u);
  EXPECT_EQ(dialogs.fontFolders[0].first, home / "Fonts");
  EXPECT_EQ(dialogs.fontFolders[0].second, dir / "shipped" / "Fonts");
  ASSERT_EQ(dialogs.refusals.size(), 1u);
  EXPECT_EQ(dialogs.refusals[0].text,
            "Не поддерживаемый формат файла!!!\r\n\r\nFile Type Not Supported");
  EXPECT_EQ(dialogs.refusals[0].title, "SHOM");

  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_EQ(outputFile(1), "G0  X5 Y380 Z4 \r\nG1  Z1 \r\nG1  X5 Y400 \r\nG0  Z4 \r\n");
}

TEST_F(MainWindowTest, TypingWithoutAFontWarns) {
  writeSettings();
  fs::remove(home / "Fonts" / "1.shom");
  open();
  type(QStringLiteral("ab"));
  ASSERT_EQ(dialogs.fontWarnings.size(), 2u);
  EXPECT_EQ(dialogs.fontWarnings[0].text,
            "\r\nШрифт не выбран!!!\r\n\r\nThe font is not selected !!!");
  EXPECT_EQ(dialogs.fontWarnings[0].title, "a");
  EXPECT_EQ(dialogs.fontWarnings[1].title, "ab");
}

TEST_F(MainWindowTest, TheHelpLinkLightsUpUnderTheMouseAndOpensItsPage) {
  writeSettings();
  open();
  auto* link = child<HelpLink>("helpLink");
  EXPECT_EQ(link->text(), "Helpful information");
  EXPECT_EQ(link->pos(), QPoint(880, 5));
  const auto colour = [&] { return link->palette().color(QPalette::WindowText); };
  EXPECT_EQ(colour(), QColor(0, 0, 255));
  EXPECT_TRUE(link->font().underline());
  EXPECT_TRUE(link->font().bold());

  QEnterEvent enter(QPointF(5, 5), QPointF(885, 10), QPointF(885, 10));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(colour(), QColor(255, 0, 0));
  EXPECT_TRUE(link->font().underline());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_EQ(colour(), QColor(0, 0, 255));
  EXPECT_FALSE(link->font().underline());

  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  QTest::mouseClick(link, Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  EXPECT_EQ(catcher.opened, QList<QUrl>({helpAddress}));
}

TEST_F(MainWindowTest, TheHelpPageIsTheLocalOneUnlessASettingNamesAnother) {
  writeSettings();
  EXPECT_EQ(helpPageAddress(disk, folders::ProgramFolder(home), QStringLiteral("/opt/penscribe")),
            QUrl(QStringLiteral("file:///opt/penscribe/penscribe-help.html")));
  ASSERT_TRUE(core::ProfileFile(disk, home / "pysk.ini")
                  .write("params", "help url", "https://example.org/penscribe"));
  EXPECT_EQ(helpPageAddress(disk, folders::ProgramFolder(home), QStringLiteral("/opt/penscribe")),
            QUrl(QStringLiteral("https://example.org/penscribe")));
}

TEST_F(MainWindowTest, ANewCanvasHeightMovesTheLineBase) {
  writeSettings();
  open();
  QLineEdit* height = field("canvasHeightField");
  height->selectAll();
  QTest::keyClicks(height, QStringLiteral("200"));
  EXPECT_EQ(setting("y"), "200");
  type(QStringLiteral("I"));
  runToEnd();
  // The line lies at the very top of the new canvas, without a new line: the stroke up to
  // Y 210 leaves the canvas, where the pen goes up.
  EXPECT_EQ(outputFile(1), "G0  X2 Y200 Z4 \r\nG1  Z1 \r\nG0  Z4 \r\n");
}

TEST_F(MainWindowTest, TheMachineDialogSetsThePenCodeFields) {
  writeSettings();
  open();
  QPushButton* machine = button("machineButton");
  EXPECT_EQ(machine->geometry(), QRect(940, 565, 80, 45));
  QTest::mouseClick(machine, Qt::LeftButton);
  auto* dialog = window->findChild<MachineDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  auto* presets = dialog->findChild<QComboBox*>(QStringLiteral("presetBox"));
  presets->activated(2);
  dialog->accept();
  const MachinePreset& servo = machinePresets()[2];
  EXPECT_EQ(field("penDownField")->text(), QString::fromUtf8(servo.penDown));
  EXPECT_EQ(field("penUpField")->text(), QString::fromUtf8(servo.penUp));
  EXPECT_EQ(setting("kod-pod"), servo.penUp);
  EXPECT_TRUE(waitUntil([&] { return window->findChild<MachineDialog*>() == nullptr; }));
}

// Closing the window while the plotter draws asks first, then stops as Stop does (no alarm, the
// pen up) and only then closes.
TEST_F(MainWindowTest, ClosingDuringAPlotAsksAndStopsFirst) {
  settings["header"] = "G21 G90 F1000";
  writeSettings();
  open();
  type(QStringLiteral("IIIIIIII"));
  runToEnd();
  testing_support::PumpedBoard board(std::chrono::milliseconds(40));
  QTest::mouseClick(button("plotterButton"), Qt::LeftButton);
  auto* plotter = window->findChild<PlotterDialog*>();
  ASSERT_NE(plotter, nullptr);
  QStringList asked;
  plotter->ask = [&](const QString& text) {
    asked << text;
    return true;
  };
  plotter->connectPort(board.portPath());
  auto* start = plotter->findChild<QPushButton*>(QStringLiteral("startButton"));
  ASSERT_TRUE(waitUntil([&] { return start->isEnabled(); }));
  start->click();
  ASSERT_TRUE(waitUntil([&] { return board.board.takenLines().size() > 3; }));
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("Stop it and close?"));
  ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
  EXPECT_TRUE(board.board.alarmsRaised().empty());
  EXPECT_EQ(board.board.takenLines().back(), "Z4");
  EXPECT_EQ(board.board.droppedBytes(), 0u);
}

TEST_F(MainWindowTest, TheStatusAreaLiesBelowEveryControl) {
  writeSettings();
  open();
  auto* status = child<QWidget>("statusArea");
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(window->rect().contains(status->geometry()));
  for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == status) continue;
    EXPECT_FALSE(control->geometry().intersects(status->geometry()))
        << control->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, TheStatusAreaShowsTheRunsProgress) {
  writeSettings();
  open();
  auto* progress = child<QLabel>("progressField");
  EXPECT_EQ(progress->text(), "Символы Characters 0 / 0   Холст Canvas 1   Осталось Left –");
  type(QStringLiteral("II"));
  EXPECT_TRUE(waitUntil([&] { return progress->text().startsWith("Символы Characters 0 / 2 "); }));
  runToEnd();
  EXPECT_EQ(progress->text(), "Символы Characters 2 / 2   Холст Canvas 1   Осталось Left 0:00");
}

TEST_F(MainWindowTest, AlsoSvgIsACheckBoxKeptInTheSettings) {
  writeSettings();
  open();
  auto* alsoSvg = child<QCheckBox>("alsoSvgBox");
  EXPECT_EQ(alsoSvg->text(), "also SVG");
  EXPECT_FALSE(alsoSvg->isChecked());
  EXPECT_EQ(setting("svg"), "");  // an untouched settings file stays as it was
  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_FALSE(fs::exists(home / "G-c" / "1.svg"));

  QTest::mouseClick(alsoSvg, Qt::LeftButton, {}, QPoint(8, alsoSvg->height() / 2));
  EXPECT_EQ(setting("svg"), "1");
  type(QStringLiteral("I"));
  runToEnd();
  EXPECT_TRUE(waitUntil([&] { return fs::exists(home / "G-c" / "2.svg"); }));
  // The plotter takes the run's G-code, not the drawing beside it.
  QTest::mouseClick(button("plotterButton"), Qt::LeftButton);
  auto* plotter = window->findChild<PlotterDialog*>();
  ASSERT_NE(plotter, nullptr);
  auto* files = testing_support::namedChild<QListWidget>(*plotter, "filesList");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text().toStdString(), (home / "G-c" / "2.nc").string());
  plotter->close();

  window.reset();  // the next start shows the stored choice
  open();
  EXPECT_TRUE(child<QCheckBox>("alsoSvgBox")->isChecked());
}

TEST_F(MainWindowTest, TheStatusAreaCountsTheCharactersTheFontLacks) {
  writeSettings();
  open();
  auto* missing = child<QLabel>("missingCharactersField");
  EXPECT_EQ(missing->text(), "");
  // Typed one character at a time (key clicks cannot type Cyrillic).
  const auto typeEach = [this](const QString& text) {
    for (const QChar c : text) textArea()->insertPlainText(c);
  };
  typeEach(QStringLiteral("IЖ"));
  EXPECT_EQ(missing->text(), "Нет в шрифте: 1 — Ж   Missing from the font: 1");
  typeEach(QStringLiteral("Жx I"));
  EXPECT_EQ(missing->text(), "Нет в шрифте: 3 — Ж, x,     Missing from the font: 3");
  EXPECT_TRUE(dialogs.problems.empty() && dialogs.refusals.empty());  // no box per keystroke
  textArea()->clear();
  EXPECT_EQ(missing->text(), "");
}

// Characters without a Windows-1251 byte become '?'; the status area names them, typed or loaded.
TEST_F(MainWindowTest, TheStatusAreaNamesCharactersOutsideTheCodePage) {
  writeSettings();
  open();
  auto* outside = child<QLabel>("outsideCodePageField");
  textArea()->insertPlainText(QStringLiteral("I½中Ж½"));
  EXPECT_EQ(window->writer().text(), "I??\xC6?");
  EXPECT_EQ(outside->text(),
            "Нет в Windows-1251, рисуются как ?: ½, 中   Not in Windows-1251, drawn as ?");
  textArea()->clear();
  EXPECT_EQ(outside->text(), "");
  ASSERT_TRUE(disk.writeFile(dir / "note.txt", "I\xE2\x82\xBD"));  // UTF-8: I₽
  ASSERT_TRUE(dropFiles({dir / "note.txt"}));
  EXPECT_TRUE(waitUntil([&] { return window->writer().text() == "I?"; }));
  EXPECT_EQ(
      outside->text(),
      "Нет в Windows-1251, рисуются как ?: ₽   Not in Windows-1251, drawn as ?");
}

TEST_F(MainWindowTest, ShortcutsPressTheButtonsAndShowInTheirTooltips) {
  writeSettings();
  ASSERT_TRUE(disk.writeFile(dir / "wide.shom", fontWithI(kWideGlyphI)));
  dialogs.fontChoices = {(dir / "wide.shom").string()};
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const std::pair<const char*, const char*> tips[] = {{"startButton", "(F5)"},
                                                      {"saveButton", "(Ctrl+S)"},
                                                      {"eraseButton", "(Ctrl+Shift+E)"},
                                                      {"fontButton", "(Ctrl+O)"}};
  for (const auto& [name, keys] : tips)
    EXPECT_TRUE(button(name)->toolTip().endsWith(QString::fromLatin1(keys))) << name;

  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.fontChoices.empty());  // the font dialog was asked
  type(QStringLiteral("I"));
  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_EQ(window->writer().runState(), RunState::Running);
  EXPECT_TRUE(waitUntil([&] { return window->writer().runState() == RunState::Stopped; }));
  EXPECT_EQ(outputFile(1), "G0  X5 Y380 Z4 \r\nG1  Z1 \r\nG1  X5 Y400 \r\nG0  Z4 \r\n");

  // The hidden Save button takes no shortcut; Erase clears the preview.
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(fs::exists(home / "G-c" / "2.nc"));
  const auto penPixels = [&] {
    const QImage& picture = window->preview().picture();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        count += picture.pixel(x, y) == PreviewSurface::kPen;
    return count;
  };
  EXPECT_GT(penPixels(), 0);
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(penPixels(), 0);
}

}  // namespace
}  // namespace writer

#include "main_window_test.moc"
