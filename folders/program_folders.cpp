#include "folders/program_folders.h"

namespace folders {
namespace {

namespace fs = std::filesystem;

fs::path withSlash(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// Makes what is missing of the user's folder; false when something could not be made.
bool layOutUserFolder(core::FileSystem& files, const fs::path& folder, const fs::path& shared) {
  for (const char* sub : {"G-c", "dat", "Fonts"}) {
    if (!files.makeFolders(folder / sub)) return false;
  }
  const fs::path settings = folder / "pysk.ini";
  if (files.isFile(settings) || files.isFolder(settings)) return true;
  // Without shipped settings the writer starts as on a first start: every value empty.
  const auto initial = files.readBytes(shared / "pysk.ini");
  if (!initial) return true;
  // The settings must be in place before the writer reads them, also where writes are completed
  // together.
  return files.writeFile(settings, *initial).ok() && files.completeWrites().empty();
}

std::string readOnlyMessage(const std::string& folder, const std::string& part) {
  return "Папка " + folder + " только для чтения: " + part + "\r\nThe folder " + folder +
         " is read-only: " + part;
}

// A program folder that exists gets its output folder when that is missing: a user who names a
// folder expects the G-code to arrive in it. A folder that is not there is not made.
fs::path withOutputFolder(core::FileSystem& files, const fs::path& folder) {
  // One that cannot be made is reported when the first G-code file is not written.
  if (files.isFolder(folder)) (void)files.makeFolders(folder / "G-c");
  return withSlash(folder);
}

}  // namespace

fs::path sharedDataFolder(const core::FileSystem& files, const fs::path& executableFolder) {
  const fs::path installed = executableFolder / ".." / "share" / "penscribe";
  if (files.isFolder(installed)) return withSlash(installed.lexically_normal());
  return withSlash(executableFolder);
}

std::optional<ProgramFolders> chooseProgramFolders(core::FileSystem& files,
                                                   const ProgramFolderSetting& setting,
                                                   std::string& error) {
  const fs::path shared = sharedDataFolder(files, setting.executableFolder);
  if (setting.homeOption) {
    return ProgramFolders{withOutputFolder(files, *setting.homeOption), shared};
  }
  const fs::path ownSettings = setting.executableFolder / "pysk.ini";
  if (files.isFile(ownSettings) && !files.isReadOnly(ownSettings)) {
    return ProgramFolders{withOutputFolder(files, setting.executableFolder), shared};
  }

  if (setting.userHome.empty()) {
    error =
        "Нет домашней папки (HOME) для папки программы.\r\n"
        "No home folder (HOME) to hold the program folder.";
    return std::nullopt;
  }
  const fs::path folder = withSlash(setting.userHome / kUserFolderName);
  const std::string shown = folder.string();
  if (!layOutUserFolder(files, folder, shared)) {
    error = "Не удалось создать папку " + shown + "\r\nCould not create the folder " + shown;
    return std::nullopt;
  }
  for (const fs::path& path : {folder, folder / "G-c", folder / "dat", folder / "pysk.ini"}) {
    if (files.isReadOnly(path)) {
      error = readOnlyMessage(shown, path.string());
      return std::nullopt;
    }
  }
  return ProgramFolders{folder, shared};
}

}  // namespace folders
