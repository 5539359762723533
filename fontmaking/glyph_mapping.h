#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fontmaking {

// One row of a mapping table: the glyph in slot `slot` of font `font` draws character `code`.
struct GlyphMapping {
  std::string font;
  int slot = 0;
  int code = 0;
  bool operator==(const GlyphMapping&) const = default;
};

// Reads a tab-separated mapping table whose header row names at least the columns "font",
// "ascii_code" (the slot) and "cp1251_code" (the character code, or "-" for a glyph that is not
// used; such rows are left out). Slots and codes are 0..255. Nothing when the table is malformed;
// error then names the line and the fault.
std::optional<std::vector<GlyphMapping>> parseGlyphMapping(std::string_view text,
                                                           std::string* error = nullptr);

}  // namespace fontmaking
