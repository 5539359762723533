/*
 * Turns a font into cells for an overview and finds the one box they all share. Each cell gets its
 * caption from the code and its strokes from the line, and overviewBox then runs over the finished
 * cells.
 */
#include "editor/engine/font_overview.h"

#include <algorithm>

#include "core/glyph_line.h"

namespace editor {
namespace {

constexpr std::int64_t kCharacters = 256;
// The overview box never reaches beyond these glyph units.
constexpr InkBounds kWidestBox{-20, 60, -30, 50};

// Code 65 gives "A", 32 gives "32", and 321 is 256 + 65, so it gives "A variant 2". The character
// is unsigned because bytes from 0x80 up could otherwise be negative and pass for control
// characters.
std::string captionOf(std::int64_t code) {
  const auto character = static_cast<unsigned char>(code % kCharacters);
  // Control characters and the space show their code.
  std::string caption =
      character <= ' ' || character == 0x7F ? std::to_string(character) : std::string(1, character);
  if (code >= kCharacters) caption += " variant " + std::to_string(code / kCharacters + 1);
  return caption;
}

OverviewCell cellOf(std::int64_t code, const std::string& line) {
  OverviewCell cell{code, captionOf(code), !core::isDefinedGlyph(line), {}};
  if (!cell.empty) cell.strokes = readOutline(line).strokes;
  return cell;
}

}  // namespace

std::vector<OverviewCell> overviewCells(const core::GlyphTable& font) {
  std::vector<OverviewCell> cells;
  for (std::int64_t code = 0; code < kCharacters; ++code)
    cells.push_back(cellOf(code, font.line(code)));
  // Unlike the first 256, lines without a glyph get no cell here.
  for (std::int64_t code = kCharacters; code < static_cast<std::int64_t>(font.lineCount());
       ++code) {
    const std::string& line = font.lines()[static_cast<std::size_t>(code)];
    if (core::isDefinedGlyph(line)) cells.push_back(cellOf(code, line));
  }
  return cells;
}

InkBounds overviewBox(const std::vector<OverviewCell>& cells) {
  // Starting from 0 to 1 keeps the origin and baseline inside and gives the box a size even when
  // no cell has strokes.
  InkBounds box{0, 1, 0, 1};
  for (const OverviewCell& cell : cells) {
    for (const auto& stroke : cell.strokes) {
      for (const OutlinePoint& point : stroke) {
        box.left = std::min(box.left, point.x);
        box.right = std::max(box.right, point.x);
        box.bottom = std::min(box.bottom, point.y);
        box.top = std::max(box.top, point.y);
      }
    }
  }
  // A stray point at X 500 widens the box to 500, and this cuts it back to 60.
  return {std::max(box.left, kWidestBox.left), std::min(box.right, kWidestBox.right),
          std::max(box.bottom, kWidestBox.bottom), std::min(box.top, kWidestBox.top)};
}

}  // namespace editor
