#include "writer/engine/output/output_line_builder.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "testing/memory_file_system.h"
#include "writer/engine/writer_harness.h"

namespace writer {
namespace {

// Places and writes commands twice: from their text and parsed once, which must give the same
// lines and preview strokes.
class OutputLineTest : public ::testing::Test,
                       layout::LayoutListener,
                       layout::FormulaReporter,
                       layout::SettingsListener {
 protected:
  OutputLineTest() {
    files_.addFile("/w/pysk.ini", testing::initialSettings());
    settings_.loadSettings();
    penCodes_.load();
    for (Pipeline* pipeline : {&textual_, &parsed_}) {
      pipeline->layout.resetLayout();
      pipeline->layout.canvasHeightChanged(
          0);  // the line base at 0: glyph points are canvas points
    }
  }
  void newLineNeeded() override {}
  void canvasFull(const core::Value&) override {}
  void characterAccepted() override {}
  void outputCleared() override {}
  void formulaFailed(const core::FormulaFailure&) override {}
  void settingTextChanged(layout::SettingField, const std::string&, std::size_t) override {}
  void canvasHeightChanged(double) override {}

  // Places and writes each command; the lines they add.
  std::vector<std::string> linesFor(const std::vector<std::string>& commands) {
    const std::size_t before = textual_.output.size();
    for (const std::string& command : commands) {
      textual_.layout.placeLine(command);
      textual_.builder.addCommand(command);
      const auto parsed = core::parseSingleCommand(command);
      const core::ParsedCommand& parsedCommand =
          parsed->commands().empty() ? core::ParsedGlyph::emptyCommand() : parsed->commands()[0];
      parsed_.layout.placeCommand(parsedCommand);
      parsed_.builder.addCommand(parsedCommand);
    }
    const auto lines = textual_.output.lines();
    std::vector<std::string> added(std::next(lines.begin(), static_cast<std::ptrdiff_t>(before)),
                                   lines.end());
    EXPECT_EQ(
        std::vector<std::string>(parsed_.output.lines().begin(), parsed_.output.lines().end()),
        std::vector<std::string>(lines.begin(), lines.end()));
    EXPECT_EQ(parsed_.painter.segments, textual_.painter.segments);
    return added;
  }

  // The line for command at the absolute point (x, y) after a travel there, or "<none>".
  std::string lineFor(const std::string& command, double x, double y) {
    linesFor({"G0 X" + core::formatReal(x) + " Y" + core::formatReal(y) + " Z4"});
    const auto lines = linesFor({command});
    return lines.empty() ? "<none>" : lines.back();
  }

  void startNewProgram() {
    for (Pipeline* pipeline : {&textual_, &parsed_}) {
      pipeline->builder.startNewProgram();
      pipeline->painter.fillBackground();
    }
  }

  testing_support::MemoryFileSystem files_;
  testing::RecordingQuestions questions_;
  folders::SettingsFile settingsFile_{files_, folders::ProgramFolder("/w"), questions_};
  layout::LayoutSettings settings_{settingsFile_, *this, *this};
  PenCodes penCodes_{settingsFile_};
  testing::RecordingView view_;
  struct Pipeline {
    explicit Pipeline(OutputLineTest& test)
        : preview(
              painter, [&test] { return test.settings_.canvasHeight().toReal(); }, test),
          layout(test.settings_, preview, test, test),
          output(test.view_),
          builder(layout, test.settings_, test.penCodes_, preview, output) {}
    testing::RecordingPainter painter;
    layout::PreviewCanvas preview;
    layout::LineLayout layout;
    OutputList output;
    OutputLineBuilder builder;
  };
  Pipeline textual_{*this};
  Pipeline parsed_{*this};
};

TEST_F(OutputLineTest, RewritesCommandsWithAbsolutePointsAndPenCodes) {
  const struct {
    const char* command;
    double x;
    double y;
    const char* line;
  } cases[] = {
      {"G0 X10 Y20 Z4", 10, 20, "G0  X10 Y20 Z4 "},
      {"G1 Z0", 12.5, 383, "G1  Z1 "},
      {"G0 Z4", 1, 1, "G0  Z4 "},
      {"M5 S0", 1, 1, ""},               // nothing to rewrite: an empty line
      {"g1 x5 y6", 1, 1, "g1  X5 Y6 "},  // the G field as written, letters from us
      {"G1 Z0 ", 1, 1, "G1  Z1 "},
      {"  G1", 1, 1, "G1  "},
      {"G1 XY5", 1, 1, "G1  X5 Y5 "},  // one field, both coordinates
      {"G1 Z40", 1, 1, "G1  Z4 "},
      {"G1 Z0.5", 1, 1, "G1  Z1 "},
      {"G1 X1 Y1 Z0 F100 Z4", 1, 1, "G1  X1 Y1 Z1 "},  // only five fields count
      {"G1", 1, 1, "<none>"},                          // no space: no line
      {"", 1, 1, "<none>"},
      // The canvas filter: the right edge is out, the top and bottom edges are in.
      {"G1 Z0", 300, 10, "<none>"},
      {"G1 Z0", 299.9, 10, "G1  Z1 "},
      {"G1 Z0", 10, 400, "G1  Z1 "},
      {"G1 Z0", 10, 400.5, "<none>"},
      {"G1 Z0", 10, 0, "G1  Z1 "},
      {"G1 Z0", 10, -0.5, "<none>"},
      {"G1 Z0", -7, 10, "G1  Z1 "},          // no lower limit for X
      {"G0 X-1e400 Y0 Z4", 1, 1, "<none>"},  // not a finite number: on no canvas
      // Bytes that the template filling gives a meaning: its private marker goes, '%' stays.
      {"G\x01%1 X1", 1, 1, "G%1  X1 "},
  };
  for (const auto& c : cases) EXPECT_EQ(lineFor(c.command, c.x, c.y), c.line) << c.command;
}

TEST_F(OutputLineTest, UsesTheCodesAndCanvasAsTheyAreNow) {
  penCodes_.setPenUp("");
  EXPECT_EQ(lineFor("G0 Z4", 1, 1), "G0   ");  // an empty pen-up code leaves its space
  settings_.edit(layout::SettingField::CanvasWidth, "", 0);  // the emptied field reads as 0
  EXPECT_EQ(lineFor("G0 Z4", 1, 1), "<none>");
  EXPECT_EQ(lineFor("G0 Z4", -1, 1), "G0   ");
}

// Strokes that cross the edge of the canvas (here its bottom, Y 0): the pen never moves with the
// pen down except along the part of a stroke that lies on the canvas, and the preview shows the
// strokes of the lines, not the ones dropped.
TEST_F(OutputLineTest, KeepsThePenUpAroundPointsOffTheCanvas) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    Lines commands;
    Lines lines;
    std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;  // the preview's; Y 0 is row 400
  } cases[] = {
      {"a stroke that leaves the canvas: the pen goes up where it is",
       {"G0 X10 Y5 Z4", "G1 Z0", "G1 X10 Y-5", "G0 Z4", "G0 X20 Y5 Z4"},
       {"G0  X10 Y5 Z4 ", "G1  Z1 ", "G0  Z4 ", "G0  X20 Y5 Z4 "},
       {{{10, 395}, {10, 395}}}},
      {"a stroke that comes back: entered with a travel and the pen lowered",
       {"G0 X10 Y5 Z4", "G1 Z0", "G1 X12 Y-5", "G1 X14 Y5", "G1 X16 Y8", "G0 Z4"},
       {"G0  X10 Y5 Z4 ", "G1  Z1 ", "G0  Z4 ", "G0  X14 Y5 Z4 ", "G1  Z1 ", "G1  X16 Y8 ",
        "G0  Z4 "},
       {{{10, 395}, {10, 395}}, {{14, 395}, {16, 392}}}},
      {"a stroke that starts below the canvas",
       {"G0 X10 Y-5 Z4", "G1 Z0", "G1 X10 Y5", "G1 X10 Y8", "G0 Z4"},
       {"G0  X10 Y5 Z4 ", "G1  Z1 ", "G1  X10 Y8 ", "G0  Z4 "},
       {{{10, 395}, {10, 392}}}},
      {"a stroke wholly off the canvas gives nothing",
       {"G0 X10 Y-5 Z4", "G1 Z0", "G1 X10 Y-8", "G0 Z4"},
       {},
       {}},
      {"a travel off the canvas lifts a pen that the glyph left down",
       {"G0 X10 Y5 Z4", "G1 Z0", "G0 X10 Y-5 Z4", "G0 X20 Y5 Z4"},
       {"G0  X10 Y5 Z4 ", "G1  Z1 ", "G0  Z4 ", "G0  X20 Y5 Z4 "},
       {{{10, 395}, {10, 395}}}},
  };
  for (const auto& c : cases) {
    startNewProgram();
    EXPECT_EQ(linesFor(c.commands), c.lines) << c.name;
    EXPECT_EQ(textual_.painter.segments, c.segments) << c.name;
  }
}

}  // namespace
}  // namespace writer
