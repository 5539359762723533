#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// One command of a glyph as the editor's reader sees it at scale 1: the point where the pen
// stands after it, in glyph units, and whether its pen step draws.
struct GlyphPoint {
  double x = 0;
  double y = 0;
  bool draws = false;
};

// The commands of a glyph line in walk order (up to the first empty command).
std::vector<std::string> glyphCommands(std::string_view line);

// The point of every command of glyphCommands(line), read from a fresh reader (pen raised at
// 0, 0), so the result depends on the line alone.
std::vector<GlyphPoint> readGlyphPoints(std::string_view line);

}  // namespace editor
