#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_table.h"
#include "fontmaking/glyph_mapping.h"
#include "fontmaking/hershey_font.h"
#include "fontmaking/librecad_font.h"
#include "fontmaking/stroke_glyph.h"

namespace fontmaking {

// The glyphs of a font being built, one per Windows-1251 code. A code keeps the first glyph
// placed at it, so sources given earlier win.
class GlyphSet {
 public:
  static constexpr int kCodeCount = 256;

  // Places glyph at code unless that code already has one; false when it was not placed (the
  // code is taken or outside 0..255).
  bool place(int code, StrokeGlyph glyph);

  // The glyph at code, or nothing (also for a code outside 0..255).
  const std::optional<StrokeGlyph>& at(int code) const;

  // The font file's table: 256 lines, line n the glyph code of code n with every point
  // multiplied by scale, an empty line for a code without a glyph.
  core::GlyphTable toTable(double scale) const;

 private:
  std::array<std::optional<StrokeGlyph>, kCodeCount> glyphs_;
};

// Places the glyphs of the printable ASCII slots 32..126 at the same codes; returns how many
// were placed.
int placeAsciiGlyphs(GlyphSet& set, const HersheyFont& font);

// Places, for every row of the table that names fontName, the glyph of its slot at its code;
// returns how many were placed.
int placeMappedGlyphs(GlyphSet& set, const HersheyFont& font, std::string_view fontName,
                      const std::vector<GlyphMapping>& table);

// Places every glyph of a LibreCAD font whose code point has a Windows-1251 code at that code,
// scaled to Hershey units so that its capitals are as high as Hershey's (the height that the
// font's H spans, else its Cyrillic Н, else LibreCAD's nominal 9 units give its capital height).
// Returns how many were placed, or nothing when a glyph that would be placed is damaged; error then
// receives its fault.
std::optional<int> placeLibreCadGlyphs(GlyphSet& set, const LibreCadFont& font,
                                       std::string* error = nullptr);

}  // namespace fontmaking
