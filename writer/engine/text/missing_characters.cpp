#include "writer/engine/text/missing_characters.h"

#include <array>

#include "core/glyph_line.h"

namespace writer {

std::vector<unsigned char> missingCharacters(std::string_view text, const core::GlyphTable& font) {
  std::array<bool, 256> seen{};
  std::vector<unsigned char> missing;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || seen[code]) continue;
    seen[code] = true;
    // The walk of a glyph without a first command ends at once: nothing is drawn.
    if (core::glyphCommand(font.line(code), 0).empty()) missing.push_back(code);
  }
  return missing;
}

}  // namespace writer
