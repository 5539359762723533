/*
 * Splits a glyph line into commands and runs them through the editor's reader to learn where the
 * pen stands after each and whether it draws.
 */
#include "editor/engine/glyph_points.h"

#include <algorithm>

#include "core/glyph_line_reader.h"

namespace editor {
namespace {

class PenSteps : public core::GlyphReaderListener {
 public:
  void travelTo() override { draws = false; }
  void drawTo() override { draws = true; }
  bool draws = false;
};

}  // namespace

std::vector<std::string> glyphCommands(std::string_view line) {
  // The same commands as core::glyphCommand for k = 0, 1, ..., in one pass.
  std::vector<std::string> commands;
  // Text without a bar, such as "x", holds no commands.
  if (line.find('|') == std::string_view::npos) return commands;
  for (std::size_t from = 0; from < line.size();) {
    // The last command may lack its bar: "A|B" gives A and B.
    const std::size_t bar = std::min(line.find('|', from), line.size());
    if (bar == from) break;
    commands.emplace_back(line.substr(from, bar - from));
    from = bar + 1;
  }
  return commands;
}

std::vector<GlyphPoint> readGlyphPoints(std::string_view line) {
  PenSteps steps;
  core::GlyphLineReader reader(
      core::ReaderVariant::Editor, [] { return 1.0; }, steps);
  std::vector<GlyphPoint> points;
  for (const std::string& command : glyphCommands(line)) {
    reader.readLine(command);
    // Position and flag belong to this command because readLine has just run.
    points.push_back({reader.currentX(), reader.currentY(), steps.draws});
  }
  return points;
}

}  // namespace editor
