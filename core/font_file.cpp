/*
 * Turns a font file's bytes into a glyph table and writes a table's text back, both through the
 * FileSystem the caller passes.
 */
#include "core/font_file.h"

namespace core {

std::optional<GlyphTable> readFontFile(const FileSystem& files, const std::filesystem::path& path) {
  const auto bytes = files.readBytes(path);
  if (!bytes) return std::nullopt;
  return GlyphTable::fromBytes(*bytes);
}

FileStatus writeFontFile(FileSystem& files, const std::filesystem::path& path,
                         const GlyphTable& table) {
  return files.writeFile(path, table.text());
}

}  // namespace core
