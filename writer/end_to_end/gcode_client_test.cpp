// The writer's files as a real controller reads them: LinuxCNC's G-code interpreter
// ("rs274 -g FILE", Debian package linuxcnc-uspace) turns each file into canonical machine moves.
// Every file must be accepted without an error, no rapid move may start with the pen down, and
// the moves drawn with the pen down must be exactly the glyph strokes that lie on the canvas, as
// an independent model of the layout places them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>

#include "core/cp1251.h"
#include "core/disk_file_system.h"
#include "core/font_file.h"
#include "core/glyph_line.h"
#include "core/glyph_line_reader.h"
#include "core/glyph_table.h"
#include "core/profile_file.h"
#include "testing/temp_dir.h"
#include "writer/engine/settings/header_footer.h"
#include "writer/engine/settings/machine_presets.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A straight move of the pen tip in ten-thousandths of a unit, as rs274 prints coordinates.
struct Segment {
  long long x1, y1, x2, y2;
  auto operator<=>(const Segment&) const = default;
};

long long tenThousandths(double value) { return std::llround(value * 10000); }

std::string describe(const std::vector<Segment>& segments) {
  std::ostringstream out;
  for (const Segment& s : segments) {
    out << "(" << s.x1 / 1e4 << "," << s.y1 / 1e4 << ")-(" << s.x2 / 1e4 << "," << s.y2 / 1e4
        << ") ";
  }
  return out.str();
}

// ---- The controller's side ----------------------------------------------------------------

// What rs274 made of one file.
struct MachineRun {
  int exitCode = -1;
  std::string errors;                      // anything on stderr but its "executing"
  std::vector<std::string> rapidsPenDown;  // rapid moves in XY that started with the pen down
  std::vector<Segment> strokes;            // feed moves in XY with the pen down
};

// The pen of a machine: down at or below the pen-down height of a Z axis, or while a servo's
// spindle output is on.
enum class PenAxis { Z, Spindle };
constexpr double kPenDownHeight = 1;  // the Z presets' "Z1"; the servo fork's pen is down at Z0

std::string readText(const fs::path& path) {
  return core::DiskFileSystem().readBytes(path).value_or("");
}

MachineRun runController(const fs::path& file, PenAxis axis) {
  const fs::path out = file.string() + ".canon";
  const fs::path err = file.string() + ".err";
  const std::string command = "rs274 -g '" + file.string() + "' </dev/null >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  MachineRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream errLines(readText(err));
  for (std::string line; std::getline(errLines, line);) {
    if (line != "executing") run.errors += line + "\n";
  }
  if (run.exitCode == 127) run.errors += "rs274 not found: install linuxcnc-uspace\n";

  static const std::regex canonical(R"(^\s*\d+ N\.\.\.\.\. ([A-Z_0-9]+)\((.*)\)$)");
  double x = 0, y = 0, z = 0;
  bool spindleOn = false;
  std::istringstream lines(readText(out));
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, canonical)) {
      run.errors += "not a canonical move: " + line + "\n";
      continue;
    }
    const std::string name = match[1];
    if (name == "START_SPINDLE_CLOCKWISE") spindleOn = true;
    if (name == "STOP_SPINDLE_TURNING") spindleOn = false;
    if (name != "STRAIGHT_TRAVERSE" && name != "STRAIGHT_FEED") continue;
    double nx = 0, ny = 0, nz = 0;
    std::sscanf(match[2].str().c_str(), "%lf, %lf, %lf", &nx, &ny, &nz);
    const bool penDown = axis == PenAxis::Z ? z < kPenDownHeight + 1e-9 : spindleOn;
    const bool movesInXY =
        tenThousandths(nx) != tenThousandths(x) || tenThousandths(ny) != tenThousandths(y);
    if (penDown && movesInXY) {
      if (name == "STRAIGHT_TRAVERSE") {
        run.rapidsPenDown.push_back(line);
      } else {
        run.strokes.push_back(
            {tenThousandths(x), tenThousandths(y), tenThousandths(nx), tenThousandths(ny)});
      }
    }
    x = nx;
    y = ny;
    z = nz;
  }
  return run;
}

// ---- The model of the layout ----------------------------------------------------------------

struct Canvas {
  double fontSize, lineInterval, rightField, width, height;
};

// The drawing moves of every glyph of the text, canvas by canvas, where both ends lie on the
// canvas: characters side by side from the rightmost point reached, a new line when the last
// point comes within the right-hand field of the edge or at a line feed, a new canvas when a
// line's base plus the interval is 16 or less.
std::vector<std::vector<Segment>> strokesOnCanvas(std::string_view text,
                                                  const core::GlyphTable& font,
                                                  const Canvas& canvas) {
  struct Model : core::GlyphReaderListener {
    explicit Model(const Canvas& c) : canvas(c) {}
    void xUpdated() override {
      x = reader.currentX() + xOffset;
      lineRight = std::max(lineRight, x);
    }
    void yUpdated() override { y = reader.currentY() + lineBase; }
    void travelTo() override { from = {x, y}; }
    void drawTo() override {
      if (onCanvas(from.first, from.second) && onCanvas(x, y) &&
          (from.first != x || from.second != y)) {
        pages.back().push_back({tenThousandths(from.first), tenThousandths(from.second),
                                tenThousandths(x), tenThousandths(y)});
      }
      from = {x, y};
    }
    bool onCanvas(double px, double py) const {
      return px < canvas.width && py >= 0 && py <= canvas.height;
    }
    void newLine() {
      lineBase -= canvas.lineInterval;
      lineRight = 0;
      xOffset = 0;
    }

    const Canvas& canvas;
    core::GlyphLineReader reader{core::ReaderVariant::Writer, [this] { return canvas.fontSize; },
                                 *this};
    double x = 0, y = 0, xOffset = 0, lineRight = 0, lineBase = 0;
    std::pair<double, double> from{0, 0};
    std::vector<std::vector<Segment>> pages{{}};
  } model(canvas);

  model.lineBase = canvas.height;
  model.newLine();
  for (unsigned char code : text) {
    if (code != 10 && code != 13 && model.x + canvas.rightField >= canvas.width) model.newLine();
    if (model.lineBase + canvas.lineInterval <= 16) {
      model.pages.emplace_back();
      model.lineBase = canvas.height;
      if (code == 10) model.newLine();
      model.newLine();
    } else if (code == 10) {
      model.newLine();
    }
    const std::string glyph = font.line(code);
    for (std::size_t k = 0;; ++k) {
      const std::string command = core::glyphCommand(glyph, k);
      if (command.empty()) break;
      model.reader.readLine(command);
    }
    model.xOffset = model.lineRight;
  }
  for (auto& page : model.pages) std::sort(page.begin(), page.end());
  return model.pages;
}

// ---- The writer's side ----------------------------------------------------------------------

const fs::path kFonts = PENSCRIBE_FONT_FOLDER;
const fs::path kSourceFolder = PENSCRIBE_SOURCE_FOLDER;

std::string exampleText() {
  return core::cp1251::decodeTextFile(readText(kSourceFolder / "examples/hello.txt"));
}

std::string settingsFor(const Canvas& c, const MachinePreset& preset) {
  auto number = [](double value) {
    std::ostringstream out;
    out << value;
    return out.str();
  };
  return "[params]\r\nsh=" + number(c.fontSize) + "\r\nms-int=" + number(c.lineInterval) +
         "\r\notstup=" + number(c.rightField) + "\r\nx=" + number(c.width) +
         "\r\ny=" + number(c.height) + "\r\nkod-opus=" + preset.penDown +
         "\r\nkod-pod=" + preset.penUp + "\r\nheader=" + escapeLines(preset.header) +
         "\r\nfooter=" + escapeLines(preset.footer) + "\r\nflag avto sohr=0\r\n";
}

PenAxis axisOf(const MachinePreset& preset) {
  return std::string_view(preset.penDown).starts_with("M3") ? PenAxis::Spindle : PenAxis::Z;
}

// The issue a plotter owner met: font size 2 and line interval 30 on a canvas of 250 by 350, so
// the first line's tops rise above the canvas and the last line of each canvas lies partly
// below it.
constexpr Canvas kCrowdedCanvas{2, 30, 35, 250, 350};
constexpr Canvas kInitialCanvas{1, 20, 35, 300, 400};

// Runs the text; between the start and the end, interrupt(harness) is called every step ms
// while the run goes on. The files written, in order.
std::vector<std::string> writeFiles(testing::WriterHarness& h, const std::string& text,
                                    const std::function<void(Writer&)>& interrupt = {},
                                    milliseconds step = milliseconds(7)) {
  Writer& writer = h.start();
  writer.editText(text);
  writer.toggleRunState();
  if (interrupt) {
    for (int guard = 0; writer.runState() == RunState::Running && guard < 100'000; ++guard) {
      h.clock.advanceBy(step);
      if (writer.runState() == RunState::Running) interrupt(writer);
    }
  }
  h.clock.runUntilIdle(100'000'000);
  std::vector<std::string> files;
  for (const std::string& name : h.view.written) files.push_back(h.file(name));
  return files;
}

// Every file through the controller, checked against the model.
void expectMachineDrawsTheStrokes(const std::vector<std::string>& files, const fs::path& folder,
                                  PenAxis axis, const std::vector<std::vector<Segment>>& expected,
                                  const std::string& name) {
  ASSERT_EQ(files.size(), expected.size()) << name << ": one file per canvas";
  for (std::size_t k = 0; k < files.size(); ++k) {
    const fs::path file = folder / ("check-" + std::to_string(k + 1) + ".nc");
    ASSERT_TRUE(core::DiskFileSystem().writeFile(file, files[k]));
    MachineRun run = runController(file, axis);
    EXPECT_EQ(run.exitCode, 0) << name << ", file " << k + 1;
    EXPECT_EQ(run.errors, "") << name << ", file " << k + 1;
    EXPECT_EQ(run.rapidsPenDown, std::vector<std::string>{}) << name << ", file " << k + 1;
    std::sort(run.strokes.begin(), run.strokes.end());
    EXPECT_EQ(run.strokes, expected[k])
        << name << ", file " << k + 1 << "\nmachine: " << describe(run.strokes)
        << "\nmodel:   " << describe(expected[k]);
    EXPECT_FALSE(expected[k].empty()) << name << ": the model draws on every canvas";
  }
}

const core::GlyphTable& defaultFont() {
  static const core::GlyphTable font =
      core::readFontFile(core::DiskFileSystem(), kFonts / "1.shom").value();
  return font;
}

TEST(GcodeClient, TheShippedSettingsRunTheExample) {
  // The settings file that the build lays out, made afresh.
  testing_support::TempDir folder;
  const std::string layOut = std::string("'") + PENSCRIBE_CMAKE + "' -DPROGRAM_FOLDER='" +
                             folder.path().string() + "' -P '" +
                             (kSourceFolder / "tools/program_folder.cmake").string() + "'";
  ASSERT_EQ(std::system(layOut.c_str()), 0);
  const std::string shipped = readText(folder / "pysk.ini");
  // It holds the first preset, the Z-axis pen for LinuxCNC, and the initial canvas.
  core::DiskFileSystem disk;
  const core::ProfileFile profile(disk, folder / "pysk.ini");
  const MachinePreset& linuxCnc = machinePresets()[0];
  EXPECT_EQ(profile.read("params", "kod-opus"), linuxCnc.penDown);
  EXPECT_EQ(profile.read("params", "kod-pod"), linuxCnc.penUp);
  EXPECT_EQ(unescapeLines(profile.read("params", "header")), linuxCnc.header);
  EXPECT_EQ(unescapeLines(profile.read("params", "footer")), linuxCnc.footer);
  for (const auto& [key, value] :
       {std::pair{"sh", "1"}, {"ms-int", "20"}, {"otstup", "35"}, {"x", "300"}, {"y", "400"}}) {
    EXPECT_EQ(profile.read("params", key), value) << key;
  }

  // Smooth curves, which the shipped settings turn on, draw curves through the font's points:
  // the model's straight strokes are checked with them off.
  const std::string smoothOn = "gladko=1\r\n";
  const std::size_t smooth = shipped.find(smoothOn);
  ASSERT_NE(smooth, std::string::npos);
  std::string straight = shipped;
  straight.replace(smooth, smoothOn.size(), "gladko=0\r\n");
  testing::WriterHarness h(straight, readText(kFonts / "1.shom"));
  const auto files = writeFiles(h, exampleText());
  expectMachineDrawsTheStrokes(files, folder.path(), PenAxis::Z,
                               strokesOnCanvas(exampleText(), defaultFont(), kInitialCanvas),
                               "the example");
  // As shipped, the controller runs every file cleanly and never travels with the pen down.
  testing::WriterHarness curved(shipped, readText(kFonts / "1.shom"));
  const auto curvedFiles = writeFiles(curved, exampleText());
  ASSERT_EQ(curvedFiles.size(), files.size());
  for (std::size_t k = 0; k < curvedFiles.size(); ++k) {
    const fs::path file = folder.path() / ("curved-" + std::to_string(k + 1) + ".nc");
    ASSERT_TRUE(core::DiskFileSystem().writeFile(file, curvedFiles[k]));
    const MachineRun run = runController(file, PenAxis::Z);
    EXPECT_EQ(run.exitCode, 0) << "file " << k + 1;
    EXPECT_EQ(run.errors, "") << "file " << k + 1;
    EXPECT_EQ(run.rapidsPenDown, std::vector<std::string>{}) << "file " << k + 1;
    EXPECT_GT(run.strokes.size(), 0u) << "file " << k + 1;
  }
}

TEST(GcodeClient, EveryPresetKeepsThePenUpOffTheCanvas) {
  const auto expected = strokesOnCanvas(exampleText(), defaultFont(), kCrowdedCanvas);
  ASSERT_GE(expected.size(), 2u) << "the example fills more than one crowded canvas";
  for (const MachinePreset& preset : machinePresets()) {
    testing::WriterHarness h(settingsFor(kCrowdedCanvas, preset), readText(kFonts / "1.shom"));
    const auto files = writeFiles(h, exampleText());
    const testing_support::TempDir checks;
    expectMachineDrawsTheStrokes(files, checks.path(), axisOf(preset), expected, preset.name);
  }
}

// Margins, word wrap, centred lines and an indent move whole lines: the pen still never moves
// down off a stroke, and the controller takes every file.
TEST(GcodeClient, ThePageKeepsThePenUpOffTheCanvas) {
  const MachinePreset& preset = machinePresets()[0];
  testing::WriterHarness h(settingsFor(kCrowdedCanvas, preset) +
                               "perenos=1\r\npole=12\r\npole-verh=6\r\nvyravn=1\r\nabzac=20\r\n",
                           readText(kFonts / "1.shom"));
  const auto files = writeFiles(h, exampleText());
  ASSERT_GE(files.size(), 2u);
  const testing_support::TempDir checks;
  for (std::size_t k = 0; k < files.size(); ++k) {
    const fs::path file = checks / ("page-" + std::to_string(k + 1) + ".nc");
    ASSERT_TRUE(core::DiskFileSystem().writeFile(file, files[k]));
    const MachineRun run = runController(file, axisOf(preset));
    EXPECT_EQ(run.exitCode, 0) << "file " << k + 1;
    EXPECT_EQ(run.errors, "") << "file " << k + 1;
    EXPECT_EQ(run.rapidsPenDown, std::vector<std::string>{}) << "file " << k + 1;
    EXPECT_FALSE(run.strokes.empty()) << "file " << k + 1;
  }
}

// Start/Pause pressed at any moment changes nothing in the files.
TEST(GcodeClient, PauseAndResumeGiveTheSameFiles) {
  const MachinePreset& preset = machinePresets()[0];
  testing::WriterHarness plain(settingsFor(kCrowdedCanvas, preset), readText(kFonts / "1.shom"));
  const auto unpaused = writeFiles(plain, exampleText());
  const struct {
    const char* name;
    milliseconds step;
    std::function<void(testing::WriterHarness&, Writer&)> interrupt;
  } cases[] = {
      {"pressed twice quickly", milliseconds(7),
       [](testing::WriterHarness&, Writer& w) {
         w.toggleRunState();
         w.toggleRunState();
       }},
      {"paused for a while", milliseconds(13),
       [](testing::WriterHarness& h, Writer& w) {
         w.toggleRunState();
         h.clock.advanceBy(milliseconds(40));
         w.toggleRunState();
       }},
  };
  for (const auto& c : cases) {
    testing::WriterHarness h(settingsFor(kCrowdedCanvas, preset), readText(kFonts / "1.shom"));
    const auto files = writeFiles(
        h, exampleText(), [&](Writer& w) { c.interrupt(h, w); }, c.step);
    EXPECT_EQ(files, unpaused) << c.name;
    const testing_support::TempDir checks;
    expectMachineDrawsTheStrokes(files, checks.path(), PenAxis::Z,
                                 strokesOnCanvas(exampleText(), defaultFont(), kCrowdedCanvas),
                                 c.name);
  }
}

// With the hand and the letter variants on, every preset's files run through the controller
// without a pen-down rapid and draw only on the canvas; pausing changes no byte.
TEST(GcodeClient, TheHandKeepsThePenRulesAndPausesChangeNothing) {
  const std::string hand = "pocherk=1\r\nvarianty=1\r\nzerno=3\r\nsvyaz=1\r\ngladko=1\r\n";
  for (const MachinePreset& preset : machinePresets()) {
    testing::WriterHarness h(settingsFor(kCrowdedCanvas, preset) + hand,
                             readText(kFonts / "1.shom"));
    const auto files = writeFiles(h, exampleText());
    ASSERT_GE(files.size(), 2u) << preset.name;
    const testing_support::TempDir checks;
    for (std::size_t k = 0; k < files.size(); ++k) {
      const fs::path file = checks.path() / ("hand-" + std::to_string(k + 1) + ".nc");
      ASSERT_TRUE(core::DiskFileSystem().writeFile(file, files[k]));
      const MachineRun run = runController(file, axisOf(preset));
      EXPECT_EQ(run.exitCode, 0) << preset.name;
      EXPECT_EQ(run.errors, "") << preset.name;
      EXPECT_EQ(run.rapidsPenDown, std::vector<std::string>{}) << preset.name;
      EXPECT_GT(run.strokes.size(), 100u) << preset.name;
      for (const Segment& s : run.strokes) {
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
          EXPECT_TRUE(x >= 0 && x < tenThousandths(kCrowdedCanvas.width) && y >= 0 &&
                      y <= tenThousandths(kCrowdedCanvas.height))
              << preset.name << ": " << describe({s});
        }
      }
    }
    testing::WriterHarness paused(settingsFor(kCrowdedCanvas, preset) + hand,
                                  readText(kFonts / "1.shom"));
    EXPECT_EQ(writeFiles(paused, exampleText(),
                         [&paused](Writer& w) {
                           w.toggleRunState();
                           paused.clock.advanceBy(milliseconds(40));
                           w.toggleRunState();
                         }),
              files)
        << preset.name;
  }
}

}  // namespace
}  // namespace writer
