/*
 * Gathers stroke glyphs from several fonts into slots by character code, then writes them out as a
 * font table with one line per slot.
 */
#include "glyph_set.h"

#include <string>
#include <utility>

#include "glyph_code.h"

namespace fontimport {

bool GlyphSet::place(int code, StrokeGlyph glyph) {
  // The first glyph placed at a code stays, so the order of the placing calls decides which font
  // wins.
  if (code < 0 || code >= kCodeCount || glyphs_[code]) return false;
  glyphs_[code] = std::move(glyph);
  return true;
}

const std::optional<StrokeGlyph>& GlyphSet::at(int code) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::optional<StrokeGlyph> kNone;
  return code < 0 || code >= kCodeCount ? kNone : glyphs_[code];
}

core::GlyphTable GlyphSet::toTable(double scale) const {
  std::vector<std::string> lines;
  for (const std::optional<StrokeGlyph>& glyph : glyphs_) {
    // An empty slot still gives a line, so line numbers stay equal to codes.
    lines.push_back(glyph ? glyphCode(*glyph, scale) : std::string());
  }
  return core::GlyphTable(std::move(lines));
}

int placeAsciiGlyphs(GlyphSet& set, const HersheyFont& font) {
  int placed = 0;
  for (int code = 32; code <= 126; ++code) {
    std::optional<StrokeGlyph> glyph = font.glyph(code);
    if (glyph && set.place(code, std::move(*glyph))) ++placed;
  }
  return placed;
}

int placeMappedGlyphs(GlyphSet& set, const HersheyFont& font, std::string_view fontName,
                      const std::vector<GlyphMapping>& table) {
  int placed = 0;
  for (const GlyphMapping& row : table) {
    if (row.font != fontName) continue;
    std::optional<StrokeGlyph> glyph = font.glyph(row.slot);
    if (glyph && set.place(row.code, std::move(*glyph))) ++placed;
  }
  return placed;
}

}  // namespace fontimport
