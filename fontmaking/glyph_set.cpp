/*
 * Collects stroke glyphs from several kinds of font into one slot per character code and turns
 * them into a glyph table. The placing functions look up glyphs in a source font and hand them to
 * GlyphSet::place, which refuses a taken code, so the order of the calls decides which source
 * wins. toTable comes last and writes each slot as a line of glyph code.
 */
#include "fontmaking/glyph_set.h"

#include <string>
#include <utility>

#include "core/cp1251.h"
#include "fontmaking/glyph_code.h"

namespace fontmaking {

bool GlyphSet::place(int code, StrokeGlyph glyph) {
  // The range is tested before the slot is read, so a bad code never indexes the array.
  if (code < 0 || code >= kCodeCount || glyphs_[code]) return false;
  glyphs_[code] = std::move(glyph);
  return true;
}

const std::optional<StrokeGlyph>& GlyphSet::at(int code) const {
  // Static, so that the reference returned for a code out of range stays valid after the call.
  static const std::optional<StrokeGlyph> kNone;
  return code < 0 || code >= kCodeCount ? kNone : glyphs_[code];
}

core::GlyphTable GlyphSet::toTable(double scale) const {
  std::vector<std::string> lines;
  // Empty slots add a line too; otherwise later lines would no longer match their codes.
  for (const std::optional<StrokeGlyph>& glyph : glyphs_) {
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
    // A slot the font lacks is passed over without being counted; of two rows with the same code,
    // the first with a glyph wins.
    std::optional<StrokeGlyph> glyph = font.glyph(row.slot);
    if (glyph && set.place(row.code, std::move(*glyph))) ++placed;
  }
  return placed;
}

namespace {

double capitalHeight(const LibreCadFont& font) {
  constexpr double kNominalCapitalHeight = 9;  // LibreCAD scales its fonts by text height / 9
  for (const char32_t letter : {U'H', U'\u041D'}) {
    const std::optional<StrokeGlyph> glyph = font.glyph(letter);
    // A letter that is absent or has no height passes the choice on to the next one, which also
    // keeps the caller from dividing by zero.
    const std::optional<InkBounds> bounds = glyph ? inkBounds(*glyph) : std::nullopt;
    // Some fonts let their letters stand a little above the baseline (the GOST fonts leave
    // half a stroke's width): the height is what the letter spans.
    if (bounds && bounds->top > bounds->bottom) return bounds->top - bounds->bottom;
  }
  return kNominalCapitalHeight;
}

}  // namespace

std::optional<int> placeLibreCadGlyphs(GlyphSet& set, const LibreCadFont& font,
                                       std::string* error) {
  // With capitals 6 units high and Hershey's 21, the scale is 21 / 6 = 3.5.
  const double scale = kHersheyCapitalHeight / capitalHeight(font);
  int placed = 0;
  for (const char32_t codePoint : font.codes()) {
    const int code = core::cp1251::fromUnicode(codePoint);
    // A '?' returned for any other code point means that it has no code here; only a real question
    // mark may use that slot.
    const bool hasCode = code != '?' || codePoint == U'?';
    // Code 0 holds the font's name, never a glyph.
    if (!hasCode || code == 0 || set.at(code)) continue;
    // Asked only for glyphs that would be placed, so damage at a taken code does no harm. On a
    // fault, the glyphs placed before it stay in the set.
    if (const std::optional<std::string> fault = font.fault(codePoint)) {
      if (error) *error = *fault;
      return std::nullopt;
    }
    if (set.place(code, scaled(*font.glyph(codePoint), scale, scale))) ++placed;
  }
  return placed;
}

}  // namespace fontmaking
