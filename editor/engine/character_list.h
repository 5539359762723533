#pragma once

#include <string>
#include <vector>

#include "core/glyph_table.h"

namespace editor {

// One list entry per font line, in order: a defined glyph shows as its character (code taken
// modulo 256; code 0 gives an empty entry), any other line as the line followed by a space.
std::vector<std::string> characterListEntries(const core::GlyphTable& fontStore);

}  // namespace editor
