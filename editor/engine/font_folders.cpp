/*
 * Picks the start folder by letting each better find replace the last: ".", then the shipped
 * fonts, then the user's own. The shipped folder stays recorded even when the user's own wins.
 */
#include "editor/engine/font_folders.h"

#include "folders/program_folders.h"

namespace editor {

FontFolders findFontFolders(const core::FileSystem& files,
                            const std::filesystem::path& executableFolder,
                            const std::filesystem::path& userHome) {
  FontFolders folders{".", std::nullopt};
  const std::filesystem::path shipped =
      folders::sharedDataFolder(files, executableFolder) / "Fonts";
  if (files.isFolder(shipped)) {
    folders.shipped = shipped.lexically_normal();
    folders.start = *folders.shipped;
  }
  // An empty home would turn the path into one relative to the current folder.
  if (!userHome.empty()) {
    const std::filesystem::path own = userHome / folders::kUserFolderName / "Fonts";
    if (files.isFolder(own)) folders.start = own;
  }
  return folders;
}

}  // namespace editor
