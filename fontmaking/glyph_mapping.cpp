/*
 * Parses a tab-separated table into rows that tie a font's slot to a character code. The text is
 * cut into lines, the header tells which field holds which column, and each later line is checked
 * field by field. The first fault ends the parse: no rows are returned, and the message names the
 * line, counted from 1. The pieces are views into the caller's text until a row copies its font
 * name.
 */
#include "fontmaking/glyph_mapping.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace fontmaking {

namespace {

// Gives at least one part, even for empty text, which is why lines.front() below always exists.
// Neighbouring separators give an empty part between them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// The whole field must be the number: "65x" stops before its end, an empty field has no digits,
// and 256 or -5 is out of range.
std::optional<int> byteNumber(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < 0 || value > 255) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<GlyphMapping>> parseGlyphMapping(std::string_view text,
                                                           std::string* error) {
  const auto fail = [&](std::size_t lineNumber, const std::string& fault) {
    if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + fault;
    return std::nullopt;
  };
  std::vector<std::string_view> lines = splitAt(text, '\n');
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  const std::vector<std::string_view> header = splitAt(lines.front(), '\t');
  constexpr std::array<std::string_view, 3> kColumns = {"font", "ascii_code", "cp1251_code"};
  std::array<std::size_t, 3> column{};
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const auto found = std::find(header.begin(), header.end(), kColumns[i]);
    if (found == header.end()) return fail(1, "no column \"" + std::string(kColumns[i]) + "\"");
    // For a header of note, font, ascii_code and cp1251_code, column becomes {1, 2, 3}.
    column[i] = static_cast<std::size_t>(found - header.begin());
  }
  std::vector<GlyphMapping> rows;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    const std::vector<std::string_view> fields = splitAt(lines[n], '\t');
    // Equal field counts also ensure that the column positions taken from the header exist in this
    // line.
    if (fields.size() != header.size()) {
      return fail(n + 1, std::to_string(fields.size()) + " fields where the header has " +
                             std::to_string(header.size()));
    }
    const std::string_view font = fields[column[0]];
    const std::optional<int> slot = byteNumber(fields[column[1]]);
    if (font.empty()) return fail(n + 1, "empty font name");
    if (!slot) return fail(n + 1, "slot is not a number 0..255");
    // Tested after the font and slot, so even a row for an unused glyph is refused when either of
    // those is wrong.
    if (fields[column[2]] == "-") continue;
    const std::optional<int> code = byteNumber(fields[column[2]]);
    if (!code) return fail(n + 1, "code is neither \"-\" nor a number 0..255");
    rows.push_back(GlyphMapping{std::string(font), *slot, *code});
  }
  return rows;
}

}  // namespace fontmaking
