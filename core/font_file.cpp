#include "core/font_file.h"

#include "core/file_io.h"

namespace core {

std::optional<GlyphTable> readFontFile(const std::filesystem::path& path) {
  const auto bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  return GlyphTable::fromBytes(*bytes);
}

bool writeFontFile(const std::filesystem::path& path, const GlyphTable& table) {
  return writeFileAtomically(path, table.text());
}

}  // namespace core
