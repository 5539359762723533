#include "writer/engine/writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/profile_file.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

using std::chrono::milliseconds;
using testing::fontText;
using testing::initialSettings;
using testing::kGlyphI;
using testing::settingsWithCanvas;
using testing::WriterHarness;

constexpr const char* kWorkedExampleFile =
    "G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n";

TEST(Writer, TurnsTheWorkedExampleIntoItsFile) {
  WriterHarness h;
  Writer& writer = h.start();
  EXPECT_EQ(h.view.caption, "Пуск Start");
  EXPECT_FALSE(h.view.saveButtonVisible);
  writer.editText("I");
  writer.toggleRunState();
  EXPECT_EQ(h.view.caption, "Пауза Pause");

  // One command per tick: four lines after four ticks, nothing written yet.
  h.clock.advanceBy(milliseconds(4));
  EXPECT_EQ(std::vector<std::string>(writer.outputLines().begin(), writer.outputLines().end()),
            (std::vector<std::string>{"G0  X2 Y380 Z4 ", "G1  Z1 ", "G1  X2 Y390 ", "G0  Z4 "}));
  EXPECT_EQ(h.file("1.nc"), "<missing>");

  // Tick 5 ends the glyph and the text: the run stops, the text goes, the file is written.
  h.clock.advanceBy(milliseconds(1));
  EXPECT_EQ(h.view.caption, "Пуск Start");
  EXPECT_EQ(writer.text(), "");
  EXPECT_EQ(h.file("1.nc"), kWorkedExampleFile);
  EXPECT_EQ(writer.outputLines().size(), 4u);  // the saved lines leave 90 ms later
  h.clock.advanceBy(milliseconds(90));
  EXPECT_TRUE(writer.outputLines().empty());
  EXPECT_EQ(h.questions.log, std::vector<std::string>{});

  // The preview drew the stroke from row 400 up to row 390 in column 2.
  ASSERT_EQ(h.painter.segments.size(), 2u);  // the zero-length pen-down move, then the stroke
  EXPECT_EQ(h.painter.segments[1].first, (layout::Pixel{2, 20}));
  EXPECT_EQ(h.painter.segments[1].second, (layout::Pixel{2, 10}));
}

TEST(Writer, PlacesCharactersSideBySideAndNumbersTheFiles) {
  WriterHarness h;
  Writer& writer = h.start();
  h.run("II");
  EXPECT_EQ(h.file("1.nc"), std::string(kWorkedExampleFile) +
                                "G0  X4 Y380 Z4 \r\nG1  Z1 \r\nG1  X4 Y390 \r\nG0  Z4 \r\n");
  // Start on an empty text ends it at once and saves nothing, but uses a number.
  writer.toggleRunState();
  h.clock.runUntilIdle();
  h.run("I");
  EXPECT_EQ(h.file("2.nc"), "<missing>");
  // The next text goes on where the last one ended, on the same line.
  EXPECT_EQ(h.file("3.nc"), "G0  X6 Y380 Z4 \r\nG1  Z1 \r\nG1  X6 Y390 \r\nG0  Z4 \r\n");
  EXPECT_EQ(h.view.written, (std::vector<std::string>{"1.nc", "3.nc"}));
}

TEST(Writer, LeavesTextsInTheListUntilSaveWhenAutoSaveIsOff) {
  WriterHarness h(initialSettings(2));
  Writer& writer = h.start();
  EXPECT_TRUE(h.view.saveButtonVisible);
  h.run("I");
  h.run("I");
  EXPECT_EQ(writer.outputLines().size(), 8u);
  EXPECT_EQ(h.file("1.nc"), "<missing>");
  writer.saveOutput();
  h.clock.runUntilIdle();
  EXPECT_EQ(h.file("1.nc").size(), 2 * std::string(kWorkedExampleFile).size());
  EXPECT_TRUE(writer.outputLines().empty());
}

TEST(Writer, AsksForTheNextCanvasAndGoesOnWithTheCharacterThatDidNotFit) {
  // A canvas of three lines: bases 40, 20 and then no room (0 + 20 <= 16 fails at base -20? no:
  // with height 60 the lines are 40, 20, 0; the fourth line's room test gives 0).
  WriterHarness h(settingsWithCanvas(300, 60));
  Writer& writer = h.start();
  h.run("I\nI\nI\nI");
  EXPECT_EQ(h.questions.log, std::vector<std::string>{"next canvas [0]"});
  EXPECT_EQ(h.file("1.nc"),
            "G0  X2 Y40 Z4 \r\nG1  Z1 \r\nG1  X2 Y50 \r\nG0  Z4 \r\n"
            "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n"
            "G0  X2 Y0 Z4 \r\nG1  Z1 \r\nG1  X2 Y10 \r\nG0  Z4 \r\n");
  // The fourth 'I' opens the new canvas on its first line; the text's end saves it.
  EXPECT_EQ(h.file("2.nc"), "G0  X2 Y40 Z4 \r\nG1  Z1 \r\nG1  X2 Y50 \r\nG0  Z4 \r\n");
  EXPECT_EQ(writer.runState(), RunState::Stopped);
}

TEST(Writer, CancelOnTheNextCanvasHoldsTheRun) {
  WriterHarness h("[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=20\r\n");
  Writer& writer = h.start();
  h.questions.answerNextCanvas = false;
  h.run("I\nI");
  EXPECT_EQ(h.questions.log, std::vector<std::string>{"next canvas [0]"});
  EXPECT_EQ(writer.runState(), RunState::Running);
  EXPECT_EQ(h.file("1.nc"), "<missing>");
  // Start twice goes on with the character after the one that did not fit: the end.
  writer.toggleRunState();
  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(writer.runState(), RunState::Stopped);
}

// Settings on which no character fits (a section without values, a canvas 16 high) would ask
// for the next canvas at every character: Start names them once and the run does not start.
TEST(Writer, NamesTheSettingsThatLeaveNoRoomInsteadOfAskingForEveryCanvas) {
  WriterHarness h(settingsWithCanvas(0, 16));
  Writer& writer = h.start();
  h.run("I\nI\nI");
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("The canvas cannot take a character: y=16 (the canvas height "
                                    "must be more than 16), x=0 (the canvas width must be more "
                                    "than 0)."),
            std::string::npos)
      << h.questions.log[0];
  EXPECT_EQ(writer.runState(), RunState::Stopped);
  EXPECT_EQ(writer.text(), "I\nI\nI");  // the text waits for better settings

  writer.editSetting(layout::SettingField::CanvasWidth, "300", 3);
  writer.editSetting(layout::SettingField::CanvasHeight, "40", 2);
  writer.erase();
  writer.toggleRunState();
  h.clock.runUntilIdle();
  // Two lines fit the canvas 40 high; the third 'I' asks for the next one, and nothing else.
  EXPECT_EQ(h.questions.log.size(), 2u);
  EXPECT_EQ(h.questions.log[1], "next canvas [0]");
  EXPECT_EQ(h.file("2.nc"), "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n");
}

// The canvas made too low during a run: the next full canvas stops the run with the same words.
TEST(Writer, ACanvasMadeTooLowDuringARunStopsItAtTheNextFullCanvas) {
  WriterHarness h;
  Writer& writer = h.start();
  writer.editText("I\nI\nI\nI");
  writer.toggleRunState();
  h.clock.advanceBy(milliseconds(2));
  writer.editSetting(layout::SettingField::CanvasHeight, "10", 2);
  h.clock.runUntilIdle();
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("y=10"), std::string::npos);
  EXPECT_EQ(writer.runState(), RunState::Stopped);
  EXPECT_FALSE(writer.outputLines().empty());  // what was drawn stays listed
}

TEST(Writer, PauseFinishesTheCurrentGlyph) {
  WriterHarness h;
  Writer& writer = h.start();
  writer.editText("II");
  writer.toggleRunState();
  h.clock.advanceBy(milliseconds(2));
  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(writer.outputLines().size(), 4u);  // the first 'I' only
  EXPECT_EQ(writer.text(), "II");
  writer.toggleRunState();
  h.clock.runUntilIdle();
  EXPECT_EQ(h.file("1.nc").size(), 2 * std::string(kWorkedExampleFile).size());
}

// Start/Pause pressed twice while a glyph is drawn (or while the next canvas is awaited) never
// cuts it: the run goes on once the glyph is complete.
TEST(Writer, ResumingWaitsForTheGlyphBeingDrawn) {
  const struct {
    const char* name;
    milliseconds when;
  } cases[] = {{"after the first command", milliseconds(1)},
               {"in the middle of the stroke", milliseconds(3)},
               {"while the next canvas is awaited", milliseconds(15)}};
  for (const auto& c : cases) {
    // Two lines fit on the canvas: the third 'I' waits 90 ms for the next canvas.
    WriterHarness h(settingsWithCanvas(300, 40));
    Writer& writer = h.start();
    writer.editText("I\nI\nI");
    writer.toggleRunState();
    h.clock.advanceBy(c.when);
    writer.toggleRunState();
    writer.toggleRunState();
    h.clock.runUntilIdle(10'000'000);
    EXPECT_EQ(h.file("1.nc"),
              "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n"
              "G0  X2 Y0 Z4 \r\nG1  Z1 \r\nG1  X2 Y10 \r\nG0  Z4 \r\n")
        << c.name;
    EXPECT_EQ(h.file("2.nc"), "G0  X2 Y20 Z4 \r\nG1  Z1 \r\nG1  X2 Y30 \r\nG0  Z4 \r\n") << c.name;
    EXPECT_EQ(writer.runState(), RunState::Stopped) << c.name;
  }
}

// Save pressed while a glyph is drawn writes the file once the glyph is complete.
TEST(Writer, SaveWaitsForTheGlyphBeingDrawn) {
  WriterHarness h(initialSettings(1));
  Writer& writer = h.start();
  writer.editText("II");
  writer.toggleRunState();
  h.clock.advanceBy(milliseconds(2));
  writer.saveOutput();
  EXPECT_EQ(h.file("1.nc"), "<missing>");
  h.clock.advanceBy(milliseconds(3));
  EXPECT_EQ(h.file("1.nc"), kWorkedExampleFile);
  h.clock.runUntilIdle();
  EXPECT_EQ(std::vector<std::string>(writer.outputLines().begin(), writer.outputLines().end()),
            (std::vector<std::string>{"G0  X4 Y380 Z4 ", "G1  Z1 ", "G1  X4 Y390 ", "G0  Z4 "}));
  // Between glyphs it saves at once.
  writer.saveOutput();
  EXPECT_NE(h.file("2.nc"), "<missing>");
}

TEST(Writer, KeepsTheLinesAndSaysSoWhenTheFileCannotBeWritten) {
  WriterHarness h;
  h.files.removeFolder(h.home / "G-c");
  Writer& writer = h.start();
  h.run("I");
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("Could not write"), std::string::npos);
  EXPECT_EQ(writer.outputLines().size(), 4u);
  // Once the folder is back, the next save writes the kept lines, still as file 1.
  h.files.addFolder(h.home / "G-c");
  writer.saveOutput();
  EXPECT_EQ(h.file("1.nc"), kWorkedExampleFile);
}

TEST(Writer, MovesAFileOfAnEarlierStartToTheTrashBeforeReplacingIt) {
  WriterHarness h;
  h.files.addFile(h.home / "G-c/1.nc", "yesterday");
  h.start();
  h.run("I");
  h.run("I");
  EXPECT_EQ(h.trashed(), std::vector<std::string>{"1.nc"});  // only the earlier start's
  EXPECT_EQ(h.file("1.nc"), kWorkedExampleFile);
  EXPECT_EQ(h.file("2.nc"), "G0  X4 Y380 Z4 \r\nG1  Z1 \r\nG1  X4 Y390 \r\nG0  Z4 \r\n");
}

TEST(Writer, KeepsTheLinesWhenTheEarlierFileCannotGoToTheTrash) {
  WriterHarness h;
  h.files.addFile(h.home / "G-c/1.nc", "yesterday");
  h.files.setTrashBehaviour(testing_support::MemoryFileSystem::TrashBehaviour::Nowhere);
  Writer& writer = h.start();
  h.run("I");
  EXPECT_EQ(h.file("1.nc"), "yesterday");
  EXPECT_EQ(writer.outputLines().size(), 4u);
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("trash"), std::string::npos);
}

TEST(Writer, StartsWithEmptyFieldsWithoutASettingsFile) {
  WriterHarness h("");
  Writer& writer = h.start();
  EXPECT_EQ(writer.penDownCode(), "");
  EXPECT_EQ(writer.penUpCode(), "");
  EXPECT_TRUE(h.view.saveButtonVisible == false);
  EXPECT_EQ(writer.settingText(layout::SettingField::FontSize), "");
  EXPECT_EQ(writer.settingText(layout::SettingField::RightField), "");
  // The layout's reset read the canvas height and the line interval, which became "0".
  EXPECT_EQ(writer.settingText(layout::SettingField::CanvasHeight), "0");
  EXPECT_EQ(writer.settingText(layout::SettingField::LineInterval), "0");
  EXPECT_EQ(h.view.settingTexts[static_cast<int>(layout::SettingField::CanvasHeight)], "0");
}

TEST(Writer, WritesEverySettingChangeAtOnce) {
  WriterHarness h;
  Writer& writer = h.start();
  writer.editSetting(layout::SettingField::FontSize, "2", 1);
  EXPECT_EQ(writer.settingText(layout::SettingField::LineInterval), "45");
  writer.editSetting(layout::SettingField::CanvasHeight, "4e2", 3);
  writer.editSetting(layout::SettingField::CanvasWidth, "300 ", 4);
  writer.editSetting(layout::SettingField::LineInterval, "20x", 3);  // reverted, not written
  writer.editPenDownCode("M3 S90");
  const std::string ini = h.files.file(h.home / "pysk.ini").value();
  EXPECT_NE(ini.find("sh=2\r\n"), std::string::npos);
  EXPECT_NE(ini.find("ms-int=45\r\n"), std::string::npos);
  EXPECT_NE(ini.find("y=400\r\n"), std::string::npos);
  EXPECT_NE(ini.find("x=300\r\n"), std::string::npos);
  EXPECT_NE(ini.find("kod-opus=M3 S90\r\n"), std::string::npos);
  EXPECT_EQ(writer.settingText(layout::SettingField::LineInterval), "45");

  // The new pen-down code and font size reach the output. The new canvas height moved the line
  // to the very top, so the stroke's upper end lies off the canvas: the pen goes up where it is.
  h.run("I");
  EXPECT_EQ(h.file("1.nc"), "G0  X4 Y400 Z4 \r\nG1  M3 S90 \r\nG0  Z4 \r\n");
}

TEST(Writer, OmitsARepeatedPenCodeOnlyWhenAsked) {
  // The servo's dwell at every travel, twice for "II": once is enough when the pen is up.
  const std::string servo =
      "[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\nflag avto sohr=0\r\n"
      "kod-opus=M3 S90 G4 P0.1\r\nkod-pod=M5 G4 P0.1\r\n";
  const std::string twoStrokes =
      "G0  X2 Y380 M5 G4 P0.1 \r\nG1  M3 S90 G4 P0.1 \r\nG1  X2 Y390 \r\nG0  M5 G4 P0.1 \r\n"
      "G0  X4 Y380 M5 G4 P0.1 \r\nG1  M3 S90 G4 P0.1 \r\nG1  X4 Y390 \r\nG0  M5 G4 P0.1 \r\n";
  {
    WriterHarness h(servo);
    h.start();
    h.run("II");
    EXPECT_EQ(h.file("1.nc"), twoStrokes);
  }
  WriterHarness h(servo + "ne povtor=1\r\n");
  Writer& writer = h.start();
  EXPECT_TRUE(writer.omitRepeatedPenCode());
  h.run("II");
  // The first travel keeps its code: before it the pen may be anywhere.
  EXPECT_EQ(h.file("1.nc"),
            "G0  X2 Y380 M5 G4 P0.1 \r\nG1  M3 S90 G4 P0.1 \r\nG1  X2 Y390 \r\nG0  M5 G4 P0.1 \r\n"
            "G0  X4 Y380 \r\nG1  M3 S90 G4 P0.1 \r\nG1  X4 Y390 \r\nG0  M5 G4 P0.1 \r\n");
  writer.editOmitRepeatedPenCode(false);
  EXPECT_NE(h.files.file(h.home / "pysk.ini").value().find("ne povtor=0\r\n"), std::string::npos);
  h.run("II");
  EXPECT_EQ(h.file("2.nc").substr(0, 30), "G0  X6 Y380 M5 G4 P0.1 \r\nG1  M");
}

TEST(Writer, ShowsAFormulaFailureAndEndsThatStep) {
  WriterHarness h;
  Writer& writer = h.start();
  writer.editSetting(layout::SettingField::FontSize, "1e999", 5);
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_EQ(h.questions.log[0].rfind("Ошибка вычисления в элементе MathParser", 0), 0u);
  EXPECT_EQ(writer.settingText(layout::SettingField::LineInterval), "20");  // not recomputed
}

TEST(Writer, WarnsWhenNoFontIsSelected) {
  WriterHarness h(initialSettings(), "");
  Writer& writer = h.start();
  writer.editText("a");
  writer.editText("");  // an edit that empties the text raises nothing
  EXPECT_EQ(h.questions.log, std::vector<std::string>{"font not selected [a]"});
  // A font beginning with "255" is taken as selected; one beginning with an empty line is not.
  h.files.addFile(h.home / "ok.shom", "255\r\n");
  EXPECT_TRUE(writer.chooseFont((h.home / "ok.shom").string()));
  writer.editText("b");
  EXPECT_EQ(h.questions.log.size(), 1u);

  // Only the lower-case extension is taken; the refusal is titled with the one given.
  h.questions.log.clear();
  EXPECT_FALSE(writer.chooseFont((h.home / "ok.SHOM").string()));
  EXPECT_EQ(
      h.questions.log,
      std::vector<std::string>{
          "refusal [SHOM]: Не поддерживаемый формат файла!!!\r\n\r\nFile Type Not Supported"});
}

TEST(Writer, ADroppedFileThatCannotBeReadIsReportedAndChangesNothing) {
  WriterHarness h;
  Writer& writer = h.start();
  std::vector<bool> loaded;
  const auto load = [&](const std::filesystem::path& path) {
    writer.loadTextFile(path, [&loaded](bool done) { loaded.push_back(done); });
  };
  h.files.addFile(h.home / "a.txt", "ab");
  load(h.home / "a.txt");
  EXPECT_EQ(writer.text(), "ab");

  // A folder and a missing file change nothing and say nothing.
  load(h.home / "dat");
  load(h.home / "none.txt");
  EXPECT_TRUE(h.questions.log.empty());

  h.files.addFile(h.home / "b.txt", "cd");
  h.files.setUnreadable(h.home / "b.txt");
  load(h.home / "b.txt");
  EXPECT_EQ(writer.text(), "ab");
  EXPECT_EQ(loaded, (std::vector<bool>{true, false, false, false}));
  const std::string shown = (h.home / "b.txt").string();
  EXPECT_EQ(h.questions.log,
            std::vector<std::string>{"problem: Не удалось прочитать файл " + shown +
                                     "\r\nCould not read the file " + shown + "."});
}

TEST(Writer, EraseEmptiesTheOutputAndStartsAtTheTop) {
  WriterHarness h(initialSettings(1));
  Writer& writer = h.start();
  h.run("I");
  ASSERT_EQ(writer.outputLines().size(), 4u);
  writer.erase();
  EXPECT_TRUE(writer.outputLines().empty());
  // The right-edge test still sees the last point (X 2), which is far from the edge.
  h.run("I");
  EXPECT_EQ(writer.outputLines().front(), "G0  X2 Y380 Z4 ");
}

TEST(Writer, AlsoSvgDrawsEachFilesStrokesBesideIt) {
  WriterHarness h(initialSettings() + "svg=1\r\n");
  Writer& writer = h.start();
  EXPECT_TRUE(h.view.alsoSvg);
  h.run("II");
  EXPECT_EQ(h.view.written, (std::vector<std::string>{"1.nc", "1.svg"}));
  const std::string svg = h.file("1.svg");
  // The canvas is 300 × 400; Y 380 and 390 are 20 and 10 from the top.
  EXPECT_NE(svg.find("width=\"300mm\" height=\"400mm\" viewBox=\"0 0 300 400\""), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<polyline points=\"2,20 2,10\"/>\n<polyline points=\"4,20 4,10\"/>\n</g>"),
            std::string::npos)
      << svg;

  // Only the lines of its own file: the second text's drawing holds its one stroke.
  h.clock.advanceBy(milliseconds(100));
  h.run("I");
  const std::string second = h.file("2.svg");
  EXPECT_EQ(std::count(second.begin(), second.end(), '<'), 6) << second;
  EXPECT_TRUE(writer.alsoSvg());
}

TEST(Writer, AlsoSvgIsOffUntilChosenAndOnlyTheWindowsChoiceIsKept) {
  WriterHarness h;
  Writer& writer = h.start();
  EXPECT_FALSE(h.view.alsoSvg);
  h.run("I");
  EXPECT_EQ(h.view.written, (std::vector<std::string>{"1.nc"}));
  const std::string settings = *h.files.file(h.home / "pysk.ini");

  writer.enableSvgForThisRun();  // penscribe --batch --svg
  EXPECT_EQ(*h.files.file(h.home / "pysk.ini"), settings);
  h.clock.advanceBy(milliseconds(100));
  h.run("I");
  EXPECT_EQ(h.file("2.svg").substr(0, 5), "<?xml");

  writer.editAlsoSvg(false);  // the check box
  EXPECT_EQ(*h.files.file(h.home / "pysk.ini"), settings + "svg=0\r\n");
  h.clock.advanceBy(milliseconds(100));
  h.run("I");
  EXPECT_EQ(h.file("3.svg"), "<missing>");
  writer.editAlsoSvg(true);
  EXPECT_EQ(*h.files.file(h.home / "pysk.ini"), settings + "svg=1\r\n");
}

TEST(Writer, AnSvgThatCannotBeWrittenIsReportedAndTheGcodeFileStands) {
  WriterHarness h(initialSettings() + "svg=1\r\n");
  h.files.addFolder(h.home / "G-c" / "1.svg");  // in the way
  Writer& writer = h.start();
  h.run("I");
  EXPECT_EQ(h.file("1.nc"), kWorkedExampleFile);
  ASSERT_EQ(h.questions.log.size(), 1u);
  EXPECT_NE(h.questions.log[0].find("Could not write"), std::string::npos) << h.questions.log[0];
  EXPECT_NE(h.questions.log[0].find("The G-code file is written."), std::string::npos);
  h.clock.advanceBy(milliseconds(100));
  EXPECT_TRUE(writer.outputLines().empty());  // saved with the G-code file
}

TEST(Writer, TellsWhichCharactersOfTheTextTheFontLacks) {
  WriterHarness h;
  Writer& writer = h.start();
  writer.editText("I\xC6I");  // Ж
  EXPECT_EQ(h.view.missing, (std::vector<unsigned char>{0xC6}));
  writer.editText("I\xC6I\xC6 ");
  EXPECT_EQ(h.view.missing, (std::vector<unsigned char>{0xC6, ' '}));
  const int changes = h.view.missingChanges;
  writer.editText("I\xC6I\xC6 \xC6");  // nothing new: no news for the view
  EXPECT_EQ(h.view.missingChanges, changes);

  // Another font is judged at once.
  h.files.addFile(h.home / "Fonts/wide.shom", fontText({{0xC6, kGlyphI}, {' ', "G0 X5 Y0 Z4|"}}));
  writer.loadFontFile(h.home / "Fonts/wide.shom");
  EXPECT_EQ(h.view.missing, (std::vector<unsigned char>{'I'}));
  EXPECT_EQ(writer.missingCharacters(), h.view.missing);

  // The run's end empties the text area but the count of the text stays in view; the user's
  // own emptying clears it.
  writer.toggleRunState();
  h.clock.runUntilIdle(10'000'000);
  EXPECT_EQ(writer.text(), "");
  EXPECT_EQ(h.view.missing, (std::vector<unsigned char>{'I'}));
  writer.editText("");
  EXPECT_TRUE(h.view.missing.empty());
}

// A refused key brings back the last good text with the caret it had, so the next key lands
// where it did before the refused one.
TEST(Writer, ARefusedKeyPutsTheCaretBackWhereTheLastGoodTextHadIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::size_t>> edits;  // text and caret after each key
    std::string text;
    std::size_t caret;
  };
  const Case cases[] = {
      // "300", Home, "k", then "5" typed where the caret came back to.
      {"refused at the start", {{"300", 3}, {"k300", 1}}, "300", 3},
      {"refused in the middle", {{"30", 2}, {"300", 3}, {"3x00", 2}}, "300", 3},
      {"accepted keys move the caret", {{"3", 1}, {"35", 2}, {"3k5", 2}}, "35", 2},
      // A number beyond the range of a real is refused like a letter, never stored as "inf".
      {"beyond the range of a real", {{"1e4", 3}, {"1e40", 4}, {"1e400", 5}}, "1e40", 4},
      {"infinity", {{"3", 1}, {"in3", 2}}, "3", 1},
  };
  for (const Case& c : cases) {
    WriterHarness h;
    Writer& writer = h.start();
    for (const auto& [text, caret] : c.edits) {
      writer.editSetting(layout::SettingField::CanvasWidth, text, caret);
    }
    const int field = static_cast<int>(layout::SettingField::CanvasWidth);
    EXPECT_EQ(h.view.settingTexts[field], c.text) << c.name;
    EXPECT_EQ(h.view.settingCarets[field], c.caret) << c.name;
    // What the file keeps is what the field shows.
    EXPECT_EQ(core::ProfileFile(h.files, h.home / "pysk.ini").read("params", "x"),
              core::formatReal(core::parseReal(c.text)))
        << c.name;
  }
}

// Settings under which a run draws nothing are told before the run, once while they stay; the
// run goes on all the same, and ordinary settings are never warned about.
TEST(Writer, WarnsBeforeARunThatDrawsNothing) {
  struct Case {
    const char* sh;
    const char* interval;
    std::vector<std::string> named;  // empty: no warning
  };
  const Case cases[] = {
      {"1", "20", {}},
      {"2.5", "0", {}},
      {"0", "20", {"sh=0 (a font size of 0 gives every stroke zero length)"}},
      {"-1", "20", {"sh=-1 (a negative font size mirrors the text off the canvas)"}},
      {"1", "-20", {"ms-int=-20 (a negative line interval puts every line above the top"}},
      {"0", "-5", {"sh=0", "ms-int=-5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("sh=") + c.sh + " ms-int=" + c.interval);
    WriterHarness h(std::string("[params]\r\nsh=") + c.sh + "\r\nms-int=" + c.interval +
                    "\r\notstup=35\r\nx=300\r\ny=400\r\nflag avto sohr=0\r\n");
    h.start();
    h.run("I");
    h.run("I");
    const auto warnings = std::count_if(
        h.questions.log.begin(), h.questions.log.end(),
        [](const std::string& line) { return line.find("nothing is drawn") != std::string::npos; });
    EXPECT_EQ(warnings, c.named.empty() ? 0 : 1);
    for (const std::string& part : c.named) {
      ASSERT_FALSE(h.questions.log.empty());
      EXPECT_NE(h.questions.log[0].find(part), std::string::npos) << h.questions.log[0];
    }
    EXPECT_TRUE(h.writer->text().empty()) << "the run was walked to its end";
  }
}

}  // namespace
}  // namespace writer
