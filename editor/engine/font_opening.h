#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "core/file_system.h"
#include "core/glyph_table.h"

namespace editor {

// Why a font could not be opened, as the message the user sees (Russian, then English).
struct OpenRefusal {
  std::string message;
};

// A font read for editing, with a question to ask before it is opened when it may be no font.
struct FontToOpen {
  core::GlyphTable table;
  std::optional<std::string> doubt;
};

// Reads a font for editing. A missing path, an unreadable file, a file with NUL bytes (their
// rest would be lost at the next save) and an empty file (the editor adds no lines) are refused
// with a message, so a mistyped name never opens an empty store that a save would then write
// over a real font. A file of text lines none of which holds a glyph opens only when the user
// confirms the doubt; a skeleton of empty lines, its first line naming the font, opens at once.
std::variant<FontToOpen, OpenRefusal> openFontForEditing(const core::FileSystem& files,
                                                         const std::filesystem::path& path);

}  // namespace editor
