// penscribe --batch --svg with the fonts the build makes: every SVG drawing holds exactly the
// pen-down runs of its G-code file, read here from the G-code text itself, and a real renderer
// (rsvg-convert) draws it.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/disk_file_system.h"
#include "testing/temp_dir.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

namespace fs = std::filesystem;
using PenRun = std::vector<std::pair<double, double>>;

// The pen-down runs of a G-code file as a machine runs it: X and Y words move, the pen-down
// code lowers the pen, the pen-up code raises it; a move that lowers or raises the pen is not
// drawn. The pen starts up at (0, 0).
std::vector<PenRun> gcodeRuns(const std::string& gcode, const std::string& penDown,
                              const std::string& penUp) {
  std::vector<PenRun> runs;
  double x = 0;
  double y = 0;
  bool down = false;
  std::istringstream lines(gcode);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    bool moved = false;
    bool lowers = false;
    bool raises = false;
    for (std::string word; words >> word;) {
      if (word == penDown) lowers = true;
      if (word == penUp) raises = true;
      if (word[0] == 'X') x = std::stod(word.substr(1)), moved = true;
      if (word[0] == 'Y') y = std::stod(word.substr(1)), moved = true;
    }
    if (lowers) {
      if (!down)
        runs.push_back({{x, y}});
      else if (moved)
        runs.back().push_back({x, y});
      down = true;
    } else if (raises) {
      down = false;
    } else if (down && moved) {
      runs.back().push_back({x, y});
    }
  }
  return runs;
}

// The polylines of an SVG drawing with Y turned up again; a dot (its point twice) as one point.
std::vector<PenRun> svgRuns(const std::string& svg, double height) {
  std::vector<PenRun> runs;
  const std::regex polyline("<polyline points=\"([^\"]*)\"/>");
  for (auto match = std::sregex_iterator(svg.begin(), svg.end(), polyline);
       match != std::sregex_iterator(); ++match) {
    PenRun run;
    std::istringstream points((*match)[1].str());
    for (std::string point; points >> point;) {
      const std::size_t comma = point.find(',');
      run.push_back(
          {std::stod(point.substr(0, comma)), height - std::stod(point.substr(comma + 1))});
    }
    if (run.size() == 2 && run[0] == run[1]) run.pop_back();
    runs.push_back(run);
  }
  return runs;
}

bool sameRuns(const std::vector<PenRun>& a, const std::vector<PenRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t k = 0; k < a[i].size(); ++k) {
      if (std::abs(a[i][k].first - b[i][k].first) > 1e-9 ||
          std::abs(a[i][k].second - b[i][k].second) > 1e-9) {
        return false;
      }
    }
  }
  return true;
}

TEST(SvgOutputTest, EverySvgDrawsTheRunsOfItsGcodeFileAndRenders) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is needed (Debian package librsvg2-bin; ./run.sh test installs it)";
  testing_support::TempDir home;
  core::DiskFileSystem disk;
  fs::create_directories(home / "G-c");
  fs::copy(PROGRAM_FOLDER "/Fonts", home / "Fonts");
  // A canvas of 200 × 120 holds six lines: the texts fill several canvases.
  ASSERT_TRUE(disk.writeFile(home / "pysk.ini", testing::settingsWithCanvas(200, 120)));
  const std::string hello = *disk.readBytes(EXAMPLE_TEXT);
  ASSERT_TRUE(disk.writeFile(home / "hello.txt", hello + hello + hello));
  // Russian and Latin in GOST lettering, with dots (a period) among the strokes.
  ASSERT_TRUE(disk.writeFile(home / "note-gost.txt",
                             "Чертёж № 7. Съешь же ещё этих мягких французских булок.\r\n"
                             "GOST 2.304: ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789\r\n"));

  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(runBatch({"--batch", "--svg", (home / "hello.txt").string(),
                      (home / "note-gost.txt").string()},
                     home.path(), disk, BatchStreams{in, out, err}),
            0)
      << err.str();

  int files = 0;
  std::istringstream written(out.str());
  for (std::string path; std::getline(written, path);) {
    if (!path.ends_with(".nc")) continue;
    ++files;
    const fs::path svgPath = fs::path(path).replace_extension("svg");
    const auto gcode = disk.readBytes(path);
    const auto svg = disk.readBytes(svgPath);
    ASSERT_TRUE(gcode && svg) << path;
    EXPECT_NE(svg->find("width=\"200mm\" height=\"120mm\" viewBox=\"0 0 200 120\""),
              std::string::npos)
        << svgPath;
    const std::vector<PenRun> runs = gcodeRuns(*gcode, "Z1", "Z4");
    EXPECT_FALSE(runs.empty()) << path;
    EXPECT_TRUE(sameRuns(svgRuns(*svg, 120), runs)) << svgPath;
    // Number text as in the G-code: no noise in the last digits.
    EXPECT_FALSE(std::regex_search(*svg, std::regex("\\.[0-9]{10}"))) << svgPath;

    const fs::path png = home / (svgPath.stem().string() + ".png");
    const std::string render = "rsvg-convert -o '" + png.string() + "' '" + svgPath.string() + "'";
    ASSERT_EQ(std::system(render.c_str()), 0) << render;
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull()) << png;
    EXPECT_NEAR(image.width(), 200 / 25.4 * 96, 1);  // millimetres at the renderer's 96 dpi
    int inked = 0;
    for (int row = 0; row < image.height(); ++row) {
      for (int column = 0; column < image.width(); ++column) {
        if (qAlpha(image.pixel(column, row)) > 0) ++inked;
      }
    }
    EXPECT_GT(inked, 500) << png;
  }
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace writer
