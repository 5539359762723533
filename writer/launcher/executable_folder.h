#pragma once

#include <filesystem>
#include <string>

namespace writer {

// The folder that holds the running executable, with links resolved: from /proc/self/exe, else
// found from the command it was started by (argv[0]).
std::filesystem::path executableFolder(const std::string& command);

// The executable a command names: a command with a "/" is a path, else the first executable file
// of that name in searchPath (like $PATH: folders separated by ":"). Empty when none is found.
std::filesystem::path executableOfCommand(const std::string& command,
                                          const std::string& searchPath);

}  // namespace writer
