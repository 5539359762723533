#include "writer/launcher/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "writer/launcher/executable_folder.h"

namespace writer {

namespace fs = std::filesystem;

std::vector<fs::path> windowProgramPlaces(const fs::path& launcherFolder) {
  // The build writes the installed folders' relative position in: ../libexec/penscribe usually.
  return {
      launcherFolder / kWindowProgramName,
      (launcherFolder / PENSCRIBE_WINDOW_FOLDER_FROM_BIN / kWindowProgramName).lexically_normal()};
}

std::optional<fs::path> findWindowProgram(const fs::path& launcherFolder, std::string& error) {
  const std::vector<fs::path> places = windowProgramPlaces(launcherFolder);
  for (const fs::path& place : places) {
    std::error_code ignored;
    if (fs::is_regular_file(place, ignored) && ::access(place.c_str(), X_OK) == 0) return place;
  }
  error = "cannot find the window program: neither " + places.front().string() + " nor " +
          places.back().string() + " is an executable file";
  return std::nullopt;
}

std::string startWindowProgram(const fs::path& program, const fs::path& launcherFolder,
                               char* argv[]) {
  // argv[0] stays as the user gave it: the window takes its application name from it.
  if (::setenv(kLauncherFolderVariable, launcherFolder.c_str(), 1) == 0) {
    ::execv(program.c_str(), argv);
  }
  return "cannot start the window program " + program.string() + ": " + std::strerror(errno);
}

fs::path launcherFolderOfWindow(const std::string& command) {
  const char* launcherFolder = std::getenv(kLauncherFolderVariable);
  if (launcherFolder == nullptr || *launcherFolder == '\0') return executableFolder(command);
  fs::path folder = launcherFolder;
  // Not passed on: the programs the window starts (a browser for the help) are no window.
  ::unsetenv(kLauncherFolderVariable);
  return folder;
}

}  // namespace writer
