#pragma once

#include <string_view>
#include <vector>

#include "core/glyph_table.h"

namespace writer {

// The characters (Windows-1251 codes) of a text for which the font draws nothing, each once, in
// the order they first occur. Line breaks and the other control characters below the space are
// no characters to draw and never count as missing.
std::vector<unsigned char> missingCharacters(std::string_view text, const core::GlyphTable& font);

}  // namespace writer
