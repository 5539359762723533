// The output line builder after the line layout, command by command, against a model: a command
// without a space gives no line; a point off the canvas (X at or past the width, Y above the
// height or below 0, or not a finite number) gives no line, or the pen-up line when the written
// lines left the pen down; a drawing move back onto the canvas after that gives a travel and a
// pen-down line; otherwise one line built from the first five tokens, with the layout's
// coordinates as number text and the user's pen codes. The drawing made from the lines' plot
// steps stays on the canvas.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "folders/settings_file.h"
#include "fuzz/fuzz_support.h"
#include "layout/layout_settings.h"
#include "layout/line_layout.h"
#include "layout/preview_canvas.h"
#include "testing/memory_file_system.h"
#include "writer/engine/output/output_line_builder.h"
#include "writer/engine/output/output_list.h"
#include "writer/engine/output/svg_drawing.h"
#include "writer/engine/settings/pen_codes.h"

namespace {

constexpr std::size_t kMaxCommands = 128;
constexpr double kCanvasWidth = 300;  // the settings' initial values
constexpr double kCanvasHeight = 400;

struct Quiet : layout::FormulaReporter,
               layout::SettingsListener,
               layout::LayoutListener,
               layout::PreviewPainter,
               writer::WriterView,
               folders::ProblemReporter {
  void formulaFailed(const core::FormulaFailure&) override {}
  void settingTextChanged(layout::SettingField, const std::string&, std::size_t) override {}
  void canvasHeightChanged(double) override {}
  void newLineNeeded() override {}
  void canvasFull(const core::Value&) override {}
  void characterAccepted() override {}
  void outputCleared() override {}
  void drawSegment(layout::Pixel, layout::Pixel) override {}
  void fillBackground() override {}
  void requestRepaint() override {}
  void reportProblem(const std::string&) override {}
};

bool containsFolded(std::string_view text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.find(word) != std::string::npos;
}

// A value as the template "%1 " inserts it: the template's private characters do not survive.
std::string inserted(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\0') {
      result += '%';
    } else if (c != '\1') {
      result += c;
    }
  }
  return result;
}

// The command up to the space after its fifth token: what the builder reads.
std::string_view firstFiveTokens(std::string_view command) {
  std::size_t end = 0;
  for (int spaces = 0; end < command.size(); ++end) {
    if (command[end] == ' ' && ++spaces == 5) break;
  }
  return command.substr(0, end);
}

std::string expectedLine(std::string_view command, const core::Value& x, const core::Value& y,
                         const std::string& penDown, const std::string& penUp) {
  std::vector<std::string> tokens(1);
  for (char c : command) {
    if (c != ' ') {
      tokens.back() += c;
    } else if (tokens.size() < 5) {
      tokens.emplace_back();
    } else {
      break;
    }
  }
  tokens.resize(5);
  std::string line;
  for (const std::string& token : tokens) {
    if (containsFolded(token, "g")) line += inserted(token) + "  ";
    if (containsFolded(token, "x")) line += "X" + x.toText() + " ";
    if (containsFolded(token, "y")) line += "Y" + y.toText() + " ";
    if (containsFolded(token, "z0")) line += inserted(penDown) + " ";
    if (containsFolded(token, "z4")) line += inserted(penUp) + " ";
  }
  return line;
}

}  // namespace

// The input is a glyph line (commands separated by "|"), or the pen-down code, the pen-up code
// and the glyph line separated by 0x1f. The glyph line ends at a NUL, as in a font file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::asText(data, size);
  input = input.substr(0, input.find('\0'));
  const auto parts = fuzz::pieces(input, 3);

  Quiet quiet;
  testing_support::MemoryFileSystem files;
  files.addFolder("/w");
  folders::SettingsFile settingsFile(files, folders::ProgramFolder("/w"), quiet);
  layout::LayoutSettings settings(settingsFile, quiet, quiet);
  writer::PenCodes penCodes(settingsFile);
  if (parts.size() == 3) {
    penCodes.setPenDown(std::string(parts[0]));
    penCodes.setPenUp(std::string(parts[1]));
  }
  layout::PreviewCanvas preview(
      quiet, [&settings] { return settings.canvasHeight().toReal(); }, quiet);
  layout::LineLayout layout(settings, preview, quiet, quiet);
  writer::OutputList output(quiet);
  writer::OutputLineBuilder builder(layout, settings, penCodes, preview, output);
  layout.resetLayout();
  layout.newLine();

  // The glyph's pen (the whole command counts) and the pen as the written lines leave it.
  bool glyphPenDown = false;
  bool machinePenDown = false;
  const auto followPen = [](std::string_view words, bool& penDown) {
    if (containsFolded(words, "z4")) penDown = false;
    if (containsFolded(words, "z0")) penDown = true;
  };

  std::string_view line = parts.back();
  for (std::size_t n = 0; n < kMaxCommands; ++n) {
    const std::size_t bar = line.find('|');
    const std::string_view command = line.substr(0, bar);
    layout.placeLine(command);
    const std::size_t linesBefore = output.size();
    builder.addCommand(command);

    const double x = layout.absX().toReal();
    const double y = layout.absY().toReal();
    // A coordinate that is not a finite number (a glyph or font size beyond the range of a
    // double) would give "inf" or "nan" in the G-code: such a point is not on the canvas.
    const bool onCanvas =
        std::isfinite(x) && std::isfinite(y) && x < kCanvasWidth && y <= kCanvasHeight && y >= 0;
    const auto expected = [&](std::string_view glyphCommand) {
      return expectedLine(glyphCommand, layout.absX(), layout.absY(), penCodes.penDown(),
                          penCodes.penUp());
    };
    std::vector<std::string> lines;
    if (command.find(' ') == std::string_view::npos) {
      // ignored: no line, no pen change
    } else {
      followPen(command, glyphPenDown);
      const std::string_view words = firstFiveTokens(command);
      if (!onCanvas) {
        if (machinePenDown) lines = {expected("G0 Z4")};
        machinePenDown = false;
      } else if (glyphPenDown && !machinePenDown && !containsFolded(words, "z0") &&
                 (containsFolded(words, "x") || containsFolded(words, "y"))) {
        lines = {expected("G0 X Y Z4"), expected("G1 Z0")};
        machinePenDown = true;
      } else {
        lines = {expected(command)};
        followPen(words, machinePenDown);
      }
    }
    fuzz::check(output.size() == linesBefore + lines.size(), "the number of lines", command);
    for (std::size_t k = 0; k < lines.size() && linesBefore + k < output.size(); ++k) {
      fuzz::check(output.lines()[linesBefore + k] == lines[k], "the output line",
                  output.lines()[linesBefore + k]);
    }
    if (command.empty()) layout.advanceCharacter();
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }

  // The SVG drawing is made from the lines' steps: one step per line, its pen left as the lines
  // leave it, and every point of its pen-down runs on the canvas (X has no lower limit).
  const std::vector<writer::PlotStep> steps = output.unsavedSteps();
  fuzz::check(steps.size() == output.size(), "one plot step per line");
  bool stepsPenDown = false;
  for (const writer::PlotStep& step : steps) {
    if (step.pen != writer::PlotStep::Pen::Unchanged) {
      stepsPenDown = step.pen == writer::PlotStep::Pen::Lowered;
    }
  }
  fuzz::check(stepsPenDown == machinePenDown, "the steps leave the pen as the lines do");
  for (const std::vector<writer::PlotPoint>& run : writer::penDownRuns(steps)) {
    for (const writer::PlotPoint& p : run) {
      fuzz::check(std::isfinite(p.x) && std::isfinite(p.y) && p.x < kCanvasWidth && p.y >= 0 &&
                      p.y <= kCanvasHeight,
                  "the drawing stays on the canvas");
    }
  }
  return 0;
}
