#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/file_system.h"

namespace folders {

// The user's folder of an installed writer, in the home folder; visible, because the user puts
// texts into its "dat" and takes G-code from its "G-c".
inline constexpr const char* kUserFolderName = "Penscribe";

// Where the writer's folders lie.
struct ProgramFolders {
  // The program folder: pysk.ini, G-c/, dat/ and the user's Fonts/, with a trailing "/".
  std::filesystem::path program;
  // The shipped data (the initial pysk.ini, Fonts/, the help page), with a trailing "/". It is
  // the program folder itself when the program runs from a folder of its own.
  std::filesystem::path shared;
};

// What the choice of the program folder depends on.
struct ProgramFolderSetting {
  // The folder that holds the executable.
  std::filesystem::path executableFolder;
  // "--home DIR", when given.
  std::optional<std::filesystem::path> homeOption;
  // The user's home folder ($HOME); empty when unknown.
  std::filesystem::path userHome;
};

// Chooses the folders: "--home DIR" wins; else the executable's folder when it holds a pysk.ini
// that can be written (a program folder of its own, like the build folder); in both, a missing
// G-c/ is made when the folder exists. Else the user's
// folder ~/Penscribe/, laid out when anything is missing: G-c/, dat/, Fonts/ and pysk.ini with
// the shipped initial settings. Returns nothing, with a message naming the folder in error, when
// the user's folder cannot be made or written; nothing is written anywhere else then.
std::optional<ProgramFolders> chooseProgramFolders(core::FileSystem& files,
                                                   const ProgramFolderSetting& setting,
                                                   std::string& error);

// The shipped data of a program in executableFolder: ../share/penscribe/ when it exists (an
// installed program), else the executable's folder.
std::filesystem::path sharedDataFolder(const core::FileSystem& files,
                                       const std::filesystem::path& executableFolder);

}  // namespace folders
