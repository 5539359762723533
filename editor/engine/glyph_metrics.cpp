/*
 * Measures glyphs from the points of their commands: the ink box, the advance, and the heights of
 * a font's capital and small letters. Ink counts only points that draw, while the advance counts
 * travels too. withTrailingTravel builds on the ink box to end a glyph's code with a move to its
 * advance.
 */
#include "editor/engine/glyph_metrics.h"

#include <algorithm>
#include <initializer_list>

#include "core/fill_template.h"
#include "core/glyph_line.h"
#include "core/value.h"
#include "editor/engine/glyph_points.h"

namespace editor {
namespace {

// Windows-1251 codes of the Cyrillic letters among the measured ones.
constexpr unsigned char kCyrillicCapitalEn = 0xCD;
constexpr unsigned char kCyrillicCapitalI = 0xC8;
constexpr unsigned char kCyrillicSmallEn = 0xED;
constexpr unsigned char kCyrillicSmallPe = 0xEF;

// The order of the codes is the order of preference: the first glyph with ink decides, even if a
// later one is taller. A glyph that draws nothing is passed over.
std::optional<double> inkTopOfFirst(const core::GlyphTable& font,
                                    std::initializer_list<unsigned char> codes) {
  for (unsigned char code : codes) {
    const std::string line = font.line(code);
    if (!core::isDefinedGlyph(line)) continue;
    if (const auto bounds = inkBounds(line)) return bounds->top;
  }
  return std::nullopt;
}

}  // namespace

std::optional<InkBounds> inkBounds(std::string_view line) {
  std::optional<InkBounds> bounds;
  for (const GlyphPoint& point : readGlyphPoints(line)) {
    if (!point.draws) continue;
    if (!bounds) {
      bounds = InkBounds{point.x, point.x, point.y, point.y};
      continue;
    }
    bounds->left = std::min(bounds->left, point.x);
    bounds->right = std::max(bounds->right, point.x);
    bounds->bottom = std::min(bounds->bottom, point.y);
    bounds->top = std::max(bounds->top, point.y);
  }
  return bounds;
}

// Starts from the first point and not from 0, so a glyph lying wholly left of the origin has a
// negative advance. Without points there is none.
std::optional<double> glyphAdvance(std::string_view line) {
  std::optional<double> advance;
  for (const GlyphPoint& point : readGlyphPoints(line)) {
    advance = std::max(advance.value_or(point.x), point.x);
  }
  return advance;
}

FontMetrics measureFont(const core::GlyphTable& font) {
  return {inkTopOfFirst(font, {'H', 'I', 'E', kCyrillicCapitalEn, kCyrillicCapitalI}),
          inkTopOfFirst(font, {'x', 'z', 'v', 'u', kCyrillicSmallEn, kCyrillicSmallPe})};
}

std::string withTrailingTravel(std::string code) {
  const auto ink = inkBounds(code);
  if (!ink) return code;
  const std::vector<std::string> commands = glyphCommands(code);
  // There is ink, so at least one point exists and back() is valid.
  const GlyphPoint last = readGlyphPoints(code).back();
  const bool endsWithTravelToAdvance =
      commands.back().starts_with("G0 X") && !last.draws && last.y == 0 && last.x >= ink->right;
  if (endsWithTravelToAdvance) return code;
  // The space on the left is repeated on the right: ink from 2 to 10 gives 12. Ink from -1 to 10
  // gives 10, as a negative left side adds nothing.
  const double advance = ink->right + std::max(ink->left, 0.0);
  if (code.back() != '|') code += '|';  // the last command keeps its meaning
  code += core::fillTemplate("G0 X%1 Y0 Z4|", {core::Value(advance)});
  return code;
}

}  // namespace editor
