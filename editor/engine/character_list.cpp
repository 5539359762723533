#include "editor/engine/character_list.h"

#include "core/fill_template.h"
#include "core/glyph_line.h"
#include "core/value.h"

namespace editor {
namespace {

constexpr char kEllipsis = '\x85';

}  // namespace

std::string characterListEntry(std::int64_t code, const std::string& line) {
  if (core::isDefinedGlyph(line)) {
    const char character = static_cast<char>(code % 256);
    return character == '\0' ? std::string() : std::string(1, character);
  }
  if (line.size() >= kLongestListEntry) return line.substr(0, kLongestListEntry - 1) + kEllipsis;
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
