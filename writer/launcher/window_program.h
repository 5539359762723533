#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace writer {

// penscribe runs its batch without Qt and leaves the window to a second executable, so that a
// script's many batch runs do not pay for loading Qt. This is how the two find each other.

// The window program's file name.
inline constexpr const char* kWindowProgramName = "penscribe-window";

// The launcher's folder, handed to the window program in the environment: the window chooses the
// program folder and the shipped data by the folder of the "penscribe" the user ran, not by its
// own folder, which is a libexec folder once installed.
inline constexpr const char* kLauncherFolderVariable = "PENSCRIBE_LAUNCHER_FOLDER";

// Where the window program may lie, in the order they are tried: beside the launcher (the build
// folder, an unpacked program folder), then the installed libexec folder relative to it.
std::vector<std::filesystem::path> windowProgramPlaces(const std::filesystem::path& launcherFolder);

// The first of the places that holds an executable file; nothing, with a message naming the
// places in error, when none does.
std::optional<std::filesystem::path> findWindowProgram(const std::filesystem::path& launcherFolder,
                                                       std::string& error);

// Replaces this process by the window program with the same arguments (argv as main got it) and
// the launcher's folder in the environment. Returns only when that failed, with the reason.
std::string startWindowProgram(const std::filesystem::path& program,
                               const std::filesystem::path& launcherFolder, char* argv[]);

// The executable folder by which the window program chooses its folders: the launcher's, when
// the launcher started it; its own when it was started directly (command: its argv[0]).
std::filesystem::path launcherFolderOfWindow(const std::string& command);

}  // namespace writer
