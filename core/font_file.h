#pragma once

#include <filesystem>
#include <optional>

#include "core/file_system.h"
#include "core/glyph_table.h"

namespace core {

// The table of a font file, or nothing when the path is not an existing regular file or cannot
// be read.
[[nodiscard]] std::optional<GlyphTable> readFontFile(const FileSystem& files,
                                                     const std::filesystem::path& path);

// Writes the table's text to path atomically; on failure the old file, if any, is untouched.
FileStatus writeFontFile(FileSystem& files, const std::filesystem::path& path,
                         const GlyphTable& table);

}  // namespace core
