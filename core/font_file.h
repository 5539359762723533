#pragma once

#include <filesystem>
#include <optional>

#include "core/glyph_table.h"

namespace core {

// The table of a font file, or nothing when the path is not an existing regular file or cannot
// be read.
std::optional<GlyphTable> readFontFile(const std::filesystem::path& path);

// Writes the table's text to path atomically; false when it could not be written (the old file,
// if any, is then untouched).
bool writeFontFile(const std::filesystem::path& path, const GlyphTable& table);

}  // namespace core
