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

// A text of more than longest bytes cut to longest, its last byte "..." (0x85 in Windows-1251).
std::string cutShort(const std::string& text, std::size_t longest);

// Entry code of the list for its line: a defined glyph shows as its character (code 0 gives an
// empty entry), or past line 255 as variant k + 1 of character n for line 256 k + n ("A, variant
// 2"); any other line as the line followed by a space.
std::string characterListEntry(std::int64_t code, const std::string& line);

// One list entry per font line, in order.
std::vector<std::string> characterListEntries(const core::GlyphTable& fontStore);

}  // namespace editor
