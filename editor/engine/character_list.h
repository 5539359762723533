#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph_table.h"

namespace editor {

// The longest entry the list shows: a longer one is cut and ends in "..." (byte 0x85 in
// Windows-1251), so a font with megabyte lines never makes the list measure them.
inline constexpr std::size_t kLongestListEntry = 64;

// Entry code of the list for its line: a defined glyph shows as its character (code taken
// modulo 256; code 0 gives an empty entry), any other line as the line followed by a space.
std::string characterListEntry(std::int64_t code, const std::string& line);

// One list entry per font line, in order.
std::vector<std::string> characterListEntries(const core::GlyphTable& fontStore);

}  // namespace editor
