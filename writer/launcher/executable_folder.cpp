#include "writer/launcher/executable_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace writer {

namespace fs = std::filesystem;

fs::path executableFolder(const std::string& command) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  // Without /proc (a chroot, a sandbox) the command is all there is to go by.
  const char* searchPath = std::getenv("PATH");
  const fs::path executable = executableOfCommand(command, searchPath ? searchPath : "");
  return fs::weakly_canonical(executable, error).parent_path();
}

fs::path executableOfCommand(const std::string& command, const std::string& searchPath) {
  if (command.empty()) return {};
  std::error_code error;
  if (command.find('/') != std::string::npos) return fs::absolute(command, error);
  std::istringstream folders(searchPath);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry is the current folder, as the shell reads it.
    fs::path candidate = fs::absolute(fs::path(folder.empty() ? "." : folder) / command, error);
    if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

}  // namespace writer
