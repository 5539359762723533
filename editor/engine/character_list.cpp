/*
 * Turns the lines of a font into the texts of the character list, taking a line's index as its
 * code.
 */
#include "editor/engine/character_list.h"

#include "core/fill_template.h"
#include "core/glyph_line.h"
#include "core/value.h"

namespace editor {
namespace {

constexpr char kEllipsis = '\x85';

}  // namespace

std::string cutShort(const std::string& text, std::size_t longest) {
  // A longest of 0 would make longest - 1 wrap around; with 4, "abcde" becomes "abc" and the
  // ellipsis byte.
  if (text.size() <= longest || longest == 0) return text;
  return text.substr(0, longest - 1) + kEllipsis;
}

std::string characterListEntry(std::int64_t code, const std::string& line) {
  if (core::isDefinedGlyph(line)) {
    const char character = static_cast<char>(code % 256);
    std::string shown = character == '\0' ? std::string() : std::string(1, character);
    if (code < 256) return shown;
    // Code 321 is 256 + 65, which gives "A" and 321 / 256 + 1 = 2.
    return shown + ", variant " + std::to_string(code / 256 + 1);
  }
  // The limit itself is included because the template below adds a space, making 64 bytes 65.
  if (line.size() >= kLongestListEntry) return cutShort(line, kLongestListEntry);
  return core::fillTemplate("%1 %2", {core::Value(line), core::Value("")});
}

std::vector<std::string> characterListEntries(const core::GlyphTable& fontStore) {
  std::vector<std::string> entries;
  entries.reserve(fontStore.lineCount());
  for (std::size_t i = 0; i < fontStore.lineCount(); ++i) {
    entries.push_back(characterListEntry(static_cast<std::int64_t>(i), fontStore.lines()[i]));
  }
  return entries;
}

}  // namespace editor
