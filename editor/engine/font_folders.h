#pragma once

#include <filesystem>
#include <optional>

#include "core/file_system.h"

namespace editor {

// Where the open dialog looks for fonts: the user's own fonts (~/Penscribe/Fonts/, where the
// writer looks first) and the fonts shipped with the programs.
struct FontFolders {
  std::filesystem::path start;                   // where the open dialog starts
  std::optional<std::filesystem::path> shipped;  // the shipped fonts, when found
};

// The user's font folder when it exists, else the shipped one, else the current folder.
FontFolders findFontFolders(const core::FileSystem& files,
                            const std::filesystem::path& executableFolder,
                            const std::filesystem::path& userHome);

}  // namespace editor
