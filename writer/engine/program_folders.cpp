#include "writer/engine/program_folders.h"

#include <unistd.h>

#include "core/disk_file_system.h"

namespace writer {
namespace {

namespace fs = std::filesystem;

fs::path withSlash(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

bool isWritable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// Makes what is missing of the user's folder; false when something could not be made.
bool layOutUserFolder(const fs::path& folder, const fs::path& shared) {
  std::error_code failed;
  for (const char* sub : {"G-c", "dat", "Fonts"}) {
    fs::create_directories(folder / sub, failed);
    if (failed) return false;
  }
  const fs::path settings = folder / "pysk.ini";
  if (fs::exists(settings, failed)) return true;
  // Without shipped settings the writer starts as on a first start: every value empty.
  core::DiskFileSystem disk;
  const auto initial = disk.readBytes(shared / "pysk.ini");
  return !initial || disk.writeFile(settings, *initial).ok();
}

// A program folder that exists gets its output folder when that is missing: a user who names a
// folder expects the G-code to arrive in it. A folder that is not there is not made.
fs::path withOutputFolder(const fs::path& folder) {
  std::error_code ignored;
  if (fs::is_directory(folder, ignored)) fs::create_directory(folder / "G-c", ignored);
  return withSlash(folder);
}

}  // namespace

fs::path sharedDataFolder(const fs::path& executableFolder) {
  const fs::path installed = executableFolder / ".." / "share" / "penscribe";
  std::error_code ignored;
  if (fs::is_directory(installed, ignored)) return withSlash(installed.lexically_normal());
  return withSlash(executableFolder);
}

std::optional<ProgramFolders> chooseProgramFolders(const ProgramFolderSetting& setting,
                                                   std::string& error) {
  const fs::path shared = sharedDataFolder(setting.executableFolder);
  if (setting.homeOption) return ProgramFolders{withOutputFolder(*setting.homeOption), shared};
  const fs::path ownSettings = setting.executableFolder / "pysk.ini";
  if (core::DiskFileSystem().isFile(ownSettings) && isWritable(ownSettings)) {
    return ProgramFolders{withOutputFolder(setting.executableFolder), shared};
  }

  if (setting.userHome.empty()) {
    error =
        "Нет домашней папки (HOME) для папки программы.\r\n"
        "No home folder (HOME) to hold the program folder.";
    return std::nullopt;
  }
  const fs::path folder = withSlash(setting.userHome / kUserFolderName);
  const std::string shown = folder.string();
  if (!layOutUserFolder(folder, shared)) {
    error = "Не удалось создать папку " + shown + "\r\nCould not create the folder " + shown;
    return std::nullopt;
  }
  for (const fs::path& path : {folder, folder / "G-c", folder / "dat", folder / "pysk.ini"}) {
    if (fs::exists(path) && !isWritable(path)) {
      error = "Папка " + shown + " только для чтения: " + path.string() + "\r\nThe folder " +
              shown + " is read-only: " + path.string();
      return std::nullopt;
    }
  }
  return ProgramFolders{folder, shared};
}

}  // namespace writer
