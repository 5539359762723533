#include "writer/batch/batch_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using testing::fontText;
using testing::kGlyphI;

struct BatchRun {
  int status = 0;
  std::string out;
  std::string err;
};

class BatchTest : public ::testing::Test {
 protected:
  BatchTest() : home_(testing::initialSettings()) {}

  BatchRun run(const std::vector<std::string>& args, const std::string& input = "",
               bool terminal = false, const std::filesystem::path& shared = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    BatchRun result;
    result.status =
        runBatch(args, home_.home, home_.files, BatchStreams{in, out, err, terminal}, shared);
    result.out = out.str();
    result.err = err.str();
    return result;
  }
  std::string path(const std::string& name) const { return (home_.home / name).string(); }
  void write(const std::string& name, const std::string& bytes) {
    home_.files.addFile(home_.home / name, bytes);
  }

  testing::WriterHarness home_;  // only its files are used
};

TEST_F(BatchTest, WritesTheWorkedExample) {
  write("I.txt", "I");
  const BatchRun result = run({"--batch", path("I.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, path("G-c/1.nc") + "\n");
  EXPECT_EQ(home_.file("1.nc"), "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n");
}

TEST_F(BatchTest, ReadsStandardInputAndTheFontNamedInAFileName) {
  write("Fonts/wide.shom", fontText({{73, "G0 X5 Y0 Z4|G1 Z0|G1 X5 Y10|G0 Z4|"}}));
  write("note-wide.txt", "I");
  const BatchRun result = run({path("note-wide.txt"), "-"}, "I");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(home_.file("1.nc"), "G0  X5 Y380 Z4 \r\nG1  Z1 \r\nG1  X5 Y390 \r\nG0  Z4 \r\n");
  // The font stays for the next text, which goes on where the last one ended.
  EXPECT_EQ(home_.file("2.nc"), "G0  X10 Y380 Z4 \r\nG1  Z1 \r\nG1  X10 Y390 \r\nG0  Z4 \r\n");
  EXPECT_TRUE(home_.trashed().empty());  // batch inputs stay where they are
}

TEST_F(BatchTest, SavesWhatIsLeftOnceWhenAutoSaveIsOff) {
  write("pysk.ini", testing::initialSettings(1));
  write("a.txt", "I");
  write("b.txt", "I");
  const BatchRun result = run({path("a.txt"), path("b.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, path("G-c/1.nc") + "\n");
  EXPECT_EQ(home_.file("1.nc"),
            "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n"
            "G0  X4 Y380 Z4 \r\nG1  Z1 \r\nG1  X4 Y390 \r\nG0  Z4 \r\n");
}

TEST_F(BatchTest, GoesOnAfterAMissingFileAndReportsIt) {
  write("b.txt", "I");
  const BatchRun result = run({path("missing.txt"), path("b.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("cannot read " + path("missing.txt")), std::string::npos);
  EXPECT_EQ(home_.file("1.nc"), "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n");
}

TEST_F(BatchTest, GoesOnAfterAnUnreadableFileAndReportsIt) {
  write("a.txt", "I");
  home_.files.setUnreadable(path("a.txt"));
  write("b.txt", "I");
  const BatchRun result = run({path("a.txt"), path("b.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Could not read the file " + path("a.txt")), std::string::npos)
      << result.err;
  // The unreadable file takes no number.
  EXPECT_EQ(home_.file("1.nc"), "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n");
}

TEST_F(BatchTest, StopsAtAFormulaFailure) {
  write("pysk.ini", "[params]\r\nsh=1\r\nms-int=20\r\notstup=1e999\r\nx=300\r\ny=400\r\n");
  write("a.txt", "I");
  write("b.txt", "I");
  const BatchRun result = run({path("a.txt"), path("b.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Ошибка вычисления в элементе MathParser\nОбнаружена"),
            std::string::npos);
  EXPECT_EQ(home_.file("1.nc"), "<missing>");
}

// A file system that names its files only at completeWrites(), and fails there for one of them.
class FailingCompletion : public testing_support::MemoryFileSystem {
 public:
  FailingCompletion(const MemoryFileSystem& files, std::filesystem::path failing)
      : MemoryFileSystem(files), failing_(std::move(failing)) {}
  std::vector<core::WriteProblem> completeWrites() override {
    ++completions;
    if (!isFile(failing_)) return {};
    return {{failing_, "No space left on device"}};
  }
  int completions = 0;

 private:
  std::filesystem::path failing_;
};

// The batch stops at the first file that could not take its name: the texts after it are not
// run, and the stop names the canvas, its text and the texts left.
TEST_F(BatchTest, PrintsAFileOnlyOnceItHasItsNameAndStopsAtOneThatCouldNotTakeIt) {
  write("a.txt", "I");
  write("b.txt", "I");
  write("c.txt", "I");
  FailingCompletion files(home_.files, home_.home / "G-c/2.nc");
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = runBatch({path("a.txt"), path("b.txt"), path("c.txt")}, home_.home, files,
                              BatchStreams{in, out, err});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), path("G-c/1.nc") + "\n");
  EXPECT_EQ(err.str(), "penscribe: Could not write " + path("G-c/2.nc") +
                           " (No space left on device).\n"
                           "penscribe: stopped: canvas 1 of " +
                           path("b.txt") + " could not be saved, and nothing after it was written" +
                           "; not run: " + path("c.txt") + "\n");
  EXPECT_EQ(files.completions, 2);  // once after each text run
  EXPECT_FALSE(files.isFile(home_.home / "G-c/3.nc"));
}

// A disk that refuses a file's bytes on the completing thread: the files handed over after it are
// refused at once, and the file that failed first is named first.
class RefusingAfterAFailure : public testing_support::MemoryFileSystem {
 public:
  explicit RefusingAfterAFailure(const MemoryFileSystem& files) : MemoryFileSystem(files) {}
  core::FileStatus writeFile(const std::filesystem::path& path, std::string_view bytes) override {
    return replaceFile(path, bytes).status;
  }
  core::Replacement replaceFile(const std::filesystem::path& path,
                                std::string_view /*bytes*/) override {
    if (!failed_.empty()) {
      return {
          core::FileStatus::failure("not written, because a file before it could not be written"),
          std::nullopt};
    }
    failed_ = path;
    return {core::FileStatus::success(), std::nullopt};
  }
  std::vector<core::WriteProblem> completeWrites() override {
    if (failed_.empty() || told_) return {};
    told_ = true;
    return {{failed_, "No space left on device"}};
  }

 private:
  std::filesystem::path failed_;
  bool told_ = false;
};

TEST_F(BatchTest, NamesTheFileTheDiskRefusedBeforeTheOnesRefusedAfterIt) {
  write("pysk.ini", testing::settingsWithCanvas(300, 40));
  write("a.txt", "I\nI\nI\nI\nI");  // two lines a canvas: three canvases
  RefusingAfterAFailure files(home_.files);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = runBatch({path("a.txt")}, home_.home, files, BatchStreams{in, out, err});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  const std::size_t first =
      err.str().find("Could not write " + path("G-c/1.nc") + " (No space left on device).");
  const std::size_t after = err.str().find("Could not write " + path("G-c/2.nc") +
                                           " (not written, because a file before it could not");
  ASSERT_NE(first, std::string::npos) << err.str();
  ASSERT_NE(after, std::string::npos) << err.str();
  EXPECT_LT(first, after) << err.str();
  EXPECT_NE(err.str().find("stopped: canvas 1 of " + path("a.txt")), std::string::npos)
      << err.str();
}

// A canvas whose file cannot be written at once (a full disk) ends the batch there: no later
// canvas or text is run or written, and nothing is left waiting for a Start that never comes.
TEST_F(BatchTest, StopsAtTheFirstCanvasItCannotSave) {
  write("pysk.ini", testing::settingsWithCanvas(300, 40));
  write("a.txt", "I\nI\nI\nI\nI");  // two lines a canvas: three canvases
  write("b.txt", "I");
  home_.files.addFile(home_.home / "G-c/1.nc", "earlier");
  home_.files.setDiskFull(true);
  const BatchRun result = run({path("a.txt"), path("b.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Could not write " + path("G-c/1.nc") + " (No space left on device)"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("The lines stay"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(
                "stopped: canvas 1 of " + path("a.txt") +
                " could not be saved, and nothing after it was written; not run: " + path("b.txt")),
            std::string::npos)
      << result.err;
  EXPECT_EQ(home_.files.listFolder(home_.home / "G-c"), std::vector<std::string>{"1.nc"});
  EXPECT_EQ(home_.file("1.nc"), "earlier");
  EXPECT_EQ(home_.files.writeCount(), 1);
}

// The earlier file kept beside the new one for want of a trash: the new file is written, which the
// warning says, and the run ends well.
TEST_F(BatchTest, AFileWrittenWithTheEarlierOneKeptBesideIsAWarning) {
  write("a.txt", "I");
  home_.files.addFile(home_.home / "G-c/1.nc", "earlier");
  home_.files.setTrashBehaviour(testing_support::MemoryFileSystem::TrashBehaviour::Beside);
  const BatchRun result = run({path("a.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, path("G-c/1.nc") + "\n");
  EXPECT_EQ(result.err.find("Could not"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("penscribe: warning: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(path("G-c/1.nc") + " is written. No trash could take the earlier file"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(home_.files.file(home_.home / "G-c/1.nc.backup"), "earlier");
}

// One writer at a time in a program folder: a batch that finds it held waits as long as --wait
// says, then names the holder and writes nothing.
TEST_F(BatchTest, WaitsForAnotherWriterOfTheFolderThenGivesUpNamingIt) {
  write("a.txt", "I");
  home_.files.setFolderHeldBy(home_.home, "the Penscribe window (process 4321)");
  const BatchRun held = run({"--wait", "0", path("a.txt")});
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.out, "");
  EXPECT_EQ(held.err, "penscribe: another writer is at work in " + home_.home.string() +
                          ": the Penscribe window (process 4321); gave up after waiting 0 s, " +
                          "nothing was written\n");
  EXPECT_EQ(home_.files.writeCount(), 0);
  EXPECT_EQ(home_.files.claims().back(),
            std::make_pair(home_.home.string(), std::string("penscribe --batch")));

  home_.files.setFolderHeldBy(home_.home, "");
  const BatchRun free = run({"--wait", "0", path("a.txt")});
  EXPECT_EQ(free.status, 0) << free.err;
  EXPECT_EQ(free.out, path("G-c/1.nc") + "\n");

  for (const char* wrong : {"", "x", "-1", "2.5"}) {
    EXPECT_EQ(run({"--wait", wrong, path("a.txt")}).status, 2) << wrong;
  }
  EXPECT_EQ(run({path("a.txt"), "--wait"}).status, 2);
}

TEST_F(BatchTest, ReportsAnUnwritableOutputFolder) {
  home_.files.removeFolder(home_.home / "G-c");
  write("a.txt", "I");
  const BatchRun result = run({path("a.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Could not write"), std::string::npos);
  EXPECT_EQ(result.out, "");
}

// Without settings, or with a canvas no character fits on, a run would write nothing: the
// reason goes to stderr and the exit status says it failed; no input is read.
TEST_F(BatchTest, SaysWhyNothingCanBeWritten) {
  const std::string settingsFile = path("pysk.ini");
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string message;
  };
  const Case cases[] = {
      {"missing", [&] { home_.files.remove(settingsFile); },
       "no settings: " + settingsFile + " is missing; nothing can be written"},
      {"unreadable", [&] { home_.files.setUnreadable(settingsFile); },
       "no settings: " + settingsFile + " cannot be read (Permission denied)"},
      {"garbled", [&] { write("pysk.ini", std::string("\0\x89\xff\r\n=\r\n", 7)); },
       "no settings: " + settingsFile + " has no section [params]"},
      {"section-less", [&] { write("pysk.ini", "sh=1\r\nx=300\r\ny=400\r\n"); },
       "has no section [params]"},
      {"empty section", [&] { write("pysk.ini", "[params]\r\n"); },
       "The canvas cannot take a character: y=0 (the canvas height must be more than 16), x=0 "
       "(the canvas width must be more than 0). Nothing can be written."},
      {"low canvas",
       [&] { write("pysk.ini", "[params]\r\nsh=1\r\nms-int=20\r\nx=300\r\ny=16\r\n"); },
       "The canvas cannot take a character: y=16 (the canvas height must be more than 16)."},
  };
  write("I.txt", "I");
  for (const Case& c : cases) {
    write("pysk.ini", testing::initialSettings());  // readable again
    c.prepare();
    const BatchRun result = run({path("I.txt")});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(home_.files.listFolder(home_.home / "G-c"), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(BatchTest, AnswersHelpVersionAndWrongOptions) {
  EXPECT_EQ(run({"--help"}).out, batchUsage());
  EXPECT_EQ(run({"--version"}).out.rfind("penscribe ", 0), 0u);
  const BatchRun wrong = run({"--batch", "--frobnicate"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("unknown option --frobnicate"), std::string::npos);
}

TEST_F(BatchTest, TakesEveryNextCanvasOfALongText) {
  // 20 lines fill a canvas (bases 380 down to 0); each canvas becomes a file.
  std::string text;
  for (int line = 0; line < 100; ++line) text += std::string(30, 'I') + "\r\n";
  write("long.txt", text);
  const BatchRun result = run({path("long.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5);
  EXPECT_EQ(home_.file("5.nc").substr(0, 16), "G0  X2 Y380 Z4 \r");
}

TEST_F(BatchTest, NamesTheCharactersTheFontLacksOncePerText) {
  write("a.txt", "I\xC6I\xC6\r\nI\xA9");  // Ж twice and ©, in Windows-1251
  write("b.txt", "I");
  const BatchRun result = run({path("a.txt"), path("b.txt")}, "");
  EXPECT_EQ(result.status, 0);  // the text is written all the same
  EXPECT_EQ(result.err, "penscribe: " + path("a.txt") +
                            ": the font has no glyph for '\xD0\x96' (198, U+0416)\n"
                            "penscribe: " +
                            path("a.txt") +
                            ": the font has no glyph for '\xC2\xA9' (169, U+00A9)\n");
  const BatchRun input = run({"-"}, "x");
  EXPECT_EQ(input.err, "penscribe: standard input: the font has no glyph for 'x' (120, U+0078)\n");
}

// A glyph drawing left of X 0 is written as it is, and named in one line for each text.
TEST_F(BatchTest, NamesInkLeftOfTheCanvasInOneLine) {
  home_.files.addFile(home_.home / "Fonts/left.shom",
                      testing::fontText({{'j', "G0 X-1 Y0 Z4|G1 Z0|G1 X3 Y8|G0 Z4|"},
                                         {'f', "G0 X1 Y0 Z4|G1 Z0|G1 X-12 Y8|G0 Z4|"},
                                         {'I', testing::kGlyphI}}));
  write("note-left.txt", "jIjf");
  const BatchRun result = run({path("note-left.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "penscribe: " + path("note-left.txt") +
                            ": ink left of the canvas (X < 0), written as it is, for 'j', 'f'; a "
                            "left margin (pole in pysk.ini) keeps it on the paper\n");
  EXPECT_EQ(home_.file("1.nc").substr(0, 17), "G0  X-1 Y380 Z4 \r");
}

// What would pass silently is named: characters Windows-1251 lacks, drawn as '?', and settings
// under which nothing is drawn; the run goes on and ends well.
TEST_F(BatchTest, NamesWhatWouldBeDrawnWrongOrNotAtAll) {
  write("Fonts/1.shom", fontText({{73, kGlyphI}, {'?', kGlyphI}}));
  write("a.txt", "I\xC2\xBDI\xE4\xB8\xAD\xC2\xBD");  // UTF-8: I½I中½
  const BatchRun text = run({path("a.txt")});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "penscribe: " + path("a.txt") +
                          ": '\xC2\xBD' (U+00BD) is not in Windows-1251 and is drawn as '?'\n"
                          "penscribe: " +
                          path("a.txt") +
                          ": '\xE4\xB8\xAD' (U+4E2D) is not in Windows-1251 and is drawn as '?'\n");

  write("pysk.ini", "[params]\r\nsh=1\r\nms-int=-20\r\notstup=35\r\nx=300\r\ny=400\r\n");
  write("b.txt", "I");
  const BatchRun above = run({path("b.txt"), path("b.txt")});
  EXPECT_EQ(above.status, 0);
  EXPECT_EQ(above.out, "");  // nothing on the canvas, no file
  EXPECT_EQ(above.err,
            "penscribe: warning: С такими настройками на холсте ничего не будет нарисовано: "
            "ms-int=-20 (при отрицательном интервале строки идут вверх, за верх холста).\n"
            "With these settings nothing is drawn on the canvas: ms-int=-20 (a negative line "
            "interval puts every line above the top of the canvas).\n");
}

TEST_F(BatchTest, SvgWritesADrawingBesideEveryFileWithoutChangingTheSettings) {
  write("a.txt", "I");
  const std::string settings = testing::initialSettings();
  const BatchRun result = run({"--batch", "--svg", path("a.txt")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, path("G-c/1.nc") + "\n" + path("G-c/1.svg") + "\n");
  EXPECT_NE(home_.file("1.svg").find("<polyline points=\"2,20 2,10\"/>"), std::string::npos);
  EXPECT_EQ(home_.files.file(home_.home / "pysk.ini"), settings);
  EXPECT_EQ(run({path("a.txt")}).out, path("G-c/1.nc") + "\n");  // without --svg: G-code only
}

TEST_F(BatchTest, EstimatesThePlotTimeOnATerminalOnly) {
  write("a.txt", "I");
  write("b.txt", "I");
  EXPECT_EQ(run({path("a.txt"), path("b.txt")}).err, "");
  const BatchRun shown = run({path("a.txt"), path("b.txt")}, "", true);
  // The initial settings set no feed rate: the lengths, and the warning that Grbl refuses the
  // moves. "I" is a 10 mm stroke; the travel there and the pen's way down and up make 386 mm.
  EXPECT_NE(shown.err.find(path("G-c/1.nc") + ": estimated plot time 0:00 (drawing 10 mm, " +
                           "travel 386 mm); 4 moves before any feed rate (F)"),
            std::string::npos)
      << shown.err;
  EXPECT_NE(shown.err.find("estimated plot time in all: 0:00 (drawing 20 mm, travel"),
            std::string::npos)
      << shown.err;
}

TEST_F(BatchTest, ShowsProgressOnATerminalOnly) {
  write("long.txt", std::string(2000, 'I'));
  const BatchRun quiet = run({path("long.txt")});
  EXPECT_EQ(quiet.err, "");

  const BatchRun shown = run({path("long.txt")}, "", true);
  EXPECT_EQ(shown.status, 0);
  // The line is rewritten in place and wiped before the path is printed and at the end; the
  // file's estimated plot time follows as a line of its own.
  EXPECT_EQ(shown.err.rfind("\rСимволы Characters ", 0), 0u) << shown.err;
  EXPECT_NE(shown.err.find(" / 2000   Холст Canvas 1   Осталось Left "), std::string::npos);
  const std::size_t wiped = shown.err.rfind("\r\033[K");
  EXPECT_EQ(shown.err.find("\rСимволы", wiped), std::string::npos) << shown.err;
  EXPECT_EQ(shown.err.substr(wiped + 4).rfind("penscribe: " + path("G-c/1.nc") + ": estimated", 0),
            0u)
      << shown.err;
  EXPECT_EQ(shown.err.back(), '\n');
  EXPECT_EQ(shown.out, path("G-c/1.nc") + "\n");  // numbering starts anew at every run
}

TEST_F(BatchTest, TakesFontsMissingFromTheProgramFolderFromTheShippedOnes) {
  const std::filesystem::path shared = "/usr/share/penscribe";
  home_.files.addFile(shared / "Fonts/wide.shom",
                      fontText({{73, "G0 X5 Y0 Z4|G1 Z0|G1 X5 Y10|G0 Z4|"}}));
  // The program folder's own default font stands before a shipped one.
  home_.files.addFile(shared / "Fonts/1.shom", fontText({}));
  write("note-wide.txt", "I");
  write("plain.txt", "I");
  const BatchRun result = run({path("plain.txt"), path("note-wide.txt")}, "", false, shared);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(home_.file("1.nc"), "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n");
  EXPECT_EQ(home_.file("2.nc"), "G0  X7 Y380 Z4 \r\nG1  Z1 \r\nG1  X7 Y390 \r\nG0  Z4 \r\n");

  // Without a default font of its own the program folder uses the shipped one.
  home_.files.remove(home_.home / "Fonts/1.shom");
  home_.files.addFile(shared / "Fonts/1.shom", fontText({{73, kGlyphI}}));
  const BatchRun shipped = run({path("plain.txt")}, "", false, shared);
  EXPECT_EQ(shipped.err, "");
  EXPECT_EQ(home_.file("1.nc"), "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n");
}

}  // namespace
}  // namespace writer
