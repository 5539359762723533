/*
 * Translates between strokes and the command text of a glyph line. Writing emits a raised travel,
 * a lowering, the further points and a lift for each stroke, then a last travel that carries the
 * advance. Reading feeds the commands one by one to the core reader, which tracks the position,
 * while a listener notes whether the pen moved raised or lowered.
 */
#include "fontmaking/glyph_code.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/glyph_line.h"
#include "core/glyph_line_reader.h"
#include "core/number_text.h"

namespace fontmaking {

namespace {

// Rounds to hundredths: 2.4449 becomes 244.49, then 244, then 2.44.
std::string number(double value) {
  // Adding 0.0 turns a rounded -0 into 0.
  return core::formatReal(std::round(value * 100) / 100 + 0.0);
}

std::string travel(double x, double y) { return "G0 X" + number(x) + " Y" + number(y) + " Z4|"; }

// Remembers the pen move that the reader made for the last command.
struct MoveRecorder : core::GlyphReaderListener {
  void travelTo() override { move = core::PenState::Raised; }
  void drawTo() override { move = core::PenState::Lowered; }
  std::optional<core::PenState> move;
};

}  // namespace

std::string glyphCode(const StrokeGlyph& glyph, double scale) {
  std::string code;
  for (const Stroke& stroke : glyph.strokes) {
    // An empty stroke has no first point to travel to.
    if (stroke.empty()) continue;
    code += travel(stroke.front().x * scale, stroke.front().y * scale);
    code += "G1 Z0|";
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      code += "G1 X" + number(stroke[i].x * scale) + " Y" + number(stroke[i].y * scale) + "|";
    }
    code += "G0 Z4|";
  }
  code += travel(glyph.advance * scale, 0);
  return code;
}

StrokeGlyph readGlyphCode(std::string_view line) {
  MoveRecorder recorder;
  core::GlyphLineReader reader(
      core::ReaderVariant::Writer, [] { return 1.0; }, recorder);
  StrokeGlyph glyph;
  Point last;
  bool penDown = false;
  for (std::size_t k = 0;; ++k) {
    const std::string command = core::glyphCommand(line, k);
    if (command.empty()) break;
    // Cleared before each command, so that one without a pen move is not taken for a repeat of the
    // previous move.
    recorder.move.reset();
    reader.readLine(command);
    if (!recorder.move) continue;
    const Point from = last;
    last = Point{reader.currentX(), reader.currentY()};
    // Lowered moves count too, so a stroke that reaches X9 before a final travel to X5 gives 9.
    glyph.advance = std::max(glyph.advance, last.x);
    if (*recorder.move == core::PenState::Raised) {
      penDown = false;
      continue;
    }
    // A stroke begins where the pen stood before this move, not where the move ends.
    if (!penDown) glyph.strokes.push_back({from});
    penDown = true;
    // Skips a point equal to the one before it, so lowering the pen on the spot adds no second
    // point.
    if (glyph.strokes.back().back() != last) glyph.strokes.back().push_back(last);
  }
  return glyph;
}

}  // namespace fontmaking
