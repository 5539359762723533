// The writer end to end on virtual time, in a program folder of its own: settings and text (and
// optionally the font) from the input, then Start until every timer is idle. Checks: the run
// comes to rest; without a formula failure it ends (stopped, text area emptied); no line is
// lost or doubled (the saved files followed by the unsaved lines are exactly the lines that were
// built, in order); the font warning follows the font's text; with the built-in font every
// saved line has the G-code shape with number texts inside the canvas, and no rapid move starts
// with the pen down.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare_values.h"
#include "core/glyph_table.h"
#include "core/number_text.h"
#include "core/real_entry.h"
#include "fuzz/fuzz_support.h"
#include "writer/engine/writer_harness.h"

namespace {

constexpr std::size_t kMaxText = 32;
constexpr std::size_t kMaxFont = 2048;
constexpr std::uint64_t kMaxFirings = 1'000'000;

using layout::SettingField;

struct LineRecordingView : writer::testing::RecordingView {
  void outputLineAppended(std::string_view line) override { built.emplace_back(line); }
  std::vector<std::string> built;
};

// Glyphs that reach below the line, left of the origin, past the canvas edges.
std::string builtInFont() {
  std::vector<std::pair<int, std::string>> glyphs = {
      {0, "Fuzz font"},
      {10, "G0 X0 Y0 Z4|"},
      {32, "G0 X6 Y0 Z4|"},
  };
  const char* shapes[] = {
      "G0 X0 Y0 Z4|G1 Z0|G1 X5 Y10|G1 X10 Y0|G0 Z4|",
      "G0 X1.5 Y-2 Z4|G1 Z0|G1 X1.5 Y12.25|G0 Z4|",
      "G0 X0 Y5 Z4|G1 Z0|G1 X8 Y5|G1 X8 Y15|G0 Z4|",
      "G0 X-3 Y0 Z4|G1 Z0|G1 X3 Y0|G0 Z4|",
  };
  for (int code = 33; code < 127; ++code) glyphs.emplace_back(code, shapes[code % 4]);
  for (int code = 0xC0; code <= 0xFF; ++code) {
    glyphs.emplace_back(code, "G0 X0 Y0 Z4|G1 Z0|G1 X20 Y30|G1 X0.333333333333333 Y7|G0 Z4|");
  }
  return writer::testing::fontText(glyphs);
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    fuzz::check(end != std::string::npos, "every saved line ends with CR LF");
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool isNumberText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (text.empty() || point == 0 || point + 1 == text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// The value a canvas field held for the run: a valid entry's real, else none (read as 0).
double canvasValue(const std::string& text) {
  return core::isValidRealEntry(text) ? core::parseReal(text) : 0;
}

// "G0  " or "G1  ", then "X<n> Y<n> " or nothing, then "Z1 " or "Z4 " or nothing.
void checkBuiltInShape(const std::string& line, double width, double height) {
  std::string_view rest = line;
  fuzz::check(rest.starts_with("G0  ") || rest.starts_with("G1  "), "a line starts with G0 or G1",
              line);
  rest.remove_prefix(4);
  if (rest.starts_with('X')) {
    const std::size_t xEnd = rest.find(' ');
    const std::string_view x = rest.substr(1, xEnd - 1);
    rest.remove_prefix(xEnd + 1);
    fuzz::check(rest.starts_with('Y'), "Y follows X", line);
    const std::size_t yEnd = rest.find(' ');
    const std::string_view y = rest.substr(1, yEnd - 1);
    rest.remove_prefix(yEnd + 1);
    fuzz::check(isNumberText(x) && isNumberText(y), "coordinates are number texts", line);
    // The number text keeps 15 digits, so a point just inside an edge may print on it.
    const double tolerance = 1e-12 * (std::fabs(width) + std::fabs(height) + 1);
    fuzz::check(core::parseReal(x) <= width + tolerance, "X is left of the right edge", line);
    fuzz::check(core::parseReal(y) <= height + tolerance && core::parseReal(y) >= -tolerance,
                "Y is on the canvas", line);
  }
  fuzz::check(rest.empty() || rest == "Z1 " || rest == "Z4 ", "the pen code ends the line", line);
}

}  // namespace

// The input: the settings, the text (at most 32 bytes) and optionally a font file's bytes,
// separated by 0x1f.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string kBuiltInFont = builtInFont();
  const auto parts = fuzz::pieces(fuzz::asText(data, size), 3);
  if (parts.size() < 2 || parts[1].size() > kMaxText) return -1;
  if (parts.size() == 3 && parts[2].size() > kMaxFont) return -1;
  const std::string text(parts[1]);
  const std::string font = parts.size() == 3 ? std::string(parts[2]) : kBuiltInFont;

  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem files;
  files.addFolder(home / "G-c");
  files.addFolder(home / "dat");
  // The pen codes stay Z1 and Z4: the checks of the built-in font's lines expect them.
  files.addFile(home / "pysk.ini", fuzz::settingsFile(parts[0], 6));
  files.addFile(home / "Fonts/1.shom", font);

  core::VirtualClock clock;
  writer::testing::RecordingQuestions questions;
  writer::testing::RecordingPainter painter;
  LineRecordingView view;
  writer::Writer writer(writer::WriterEnvironment{clock, questions, painter, files, view,
                                                  folders::ProgramFolder(home)});
  writer.start();
  writer.editText(text);
  writer.toggleRunState();
  fuzz::check(clock.runUntilIdle(kMaxFirings) < kMaxFirings, "the run comes to rest");

  // A canvas that can take no character refuses the run, says why and writes nothing.
  const auto noRoom = std::find_if(questions.log.begin(), questions.log.end(), [](const auto& e) {
    return e.starts_with("problem: На холсте нет места");
  });
  if (noRoom != questions.log.end()) {
    // A value may hold a line break and so set a key of the page, whose margins take room too.
    fuzz::check(!(canvasValue(writer.settingText(SettingField::CanvasWidth)) > 0) ||
                    !(canvasValue(writer.settingText(SettingField::CanvasHeight)) > 16) ||
                    writer.pageTexts() != layout::PageTexts(),
                "only a canvas without room refuses the run", *noRoom);
    fuzz::check(writer.runState() == writer::RunState::Stopped && view.written.empty(),
                "a refused run writes nothing", *noRoom);
    return 0;
  }
  bool formulaFailed = false;
  bool warned = false;
  for (const std::string& entry : questions.log) {
    // Settings that draw nothing are warned about before the run, which still goes on.
    const bool drawsNothing =
        entry.starts_with("problem: С такими настройками на холсте ничего не будет нарисовано");
    fuzz::check(!entry.starts_with("problem: ") || drawsNothing, "no problem is reported", entry);
    formulaFailed = formulaFailed || entry.find("MathParser") != std::string::npos;
    warned = warned || entry.starts_with("font not selected");
  }
  if (!formulaFailed) {
    fuzz::check(writer.runState() == writer::RunState::Stopped && writer.text().empty(),
                "the run ends with the text", text);
  }
  const bool belowSelected =
      core::compareValues(core::Value(core::GlyphTable::fromBytes(font).text()), core::Value("255"),
                          core::Relation::Less);
  fuzz::check(warned == (!text.empty() && belowSelected), "the font warning follows the font");

  std::vector<std::string> saved;
  for (const std::string& name : view.written) {
    const auto bytes = files.file(home / "G-c" / name);
    fuzz::check(bytes.has_value(), "a written file is there", name);
    for (std::string& line : linesOf(*bytes)) saved.push_back(std::move(line));
  }
  if (parts.size() == 2) {
    const double width = canvasValue(writer.settingText(SettingField::CanvasWidth));
    const double height = canvasValue(writer.settingText(SettingField::CanvasHeight));
    for (const std::string& line : saved) checkBuiltInShape(line, width, height);
    // Every stroke of the built-in font ends with the pen up, so whatever part of it lies off
    // the canvas, no rapid move may start with the pen down.
    bool penDown = false;
    for (const std::string& line : view.built) {
      if (line.starts_with("G0  X")) fuzz::check(!penDown, "no rapid with the pen down", line);
      if (line.ends_with("Z1 ")) penDown = true;
      if (line.ends_with("Z4 ")) penDown = false;
    }
  }
  std::vector<std::string> all = saved;
  all.insert(all.end(), writer.outputLines().begin(), writer.outputLines().end());
  fuzz::check(all == view.built, "the saved and unsaved lines are the lines built, once each");
  return 0;
}
