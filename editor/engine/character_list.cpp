#include "editor/engine/character_list.h"

#include "core/text_rules.h"
#include "core/value.h"

namespace editor {

std::vector<std::string> characterListEntries(const core::GlyphTable& fontStore) {
  std::vector<std::string> entries;
  entries.reserve(fontStore.lineCount());
  for (std::size_t i = 0; i < fontStore.lineCount(); ++i) {
    const std::string& line = fontStore.lines()[i];
    if (core::isDefinedGlyph(line)) {
      const char character = static_cast<char>(i % 256);
      entries.push_back(character == '\0' ? std::string() : std::string(1, character));
    } else {
      entries.push_back(core::fillTemplate("%1 %2", {core::Value(line), core::Value("")}));
    }
  }
  return entries;
}

}  // namespace editor
