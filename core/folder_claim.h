#pragma once

#include <filesystem>
#include <string_view>

#include "core/file_system.h"

namespace core {

// The lock file a program folder is held by: one writer at a time per folder.
inline constexpr const char* kFolderLockName = ".penscribe-lock";

// Claims folder with an advisory lock (flock) on its lock file, which the kernel releases when
// the process ends, kill -9 included. The holder writes "CLAIMANT (process PID)" into the file, so
// that a later claimant can name it. A folder where no lock file can be made or opened (this user
// may not write it) is held without one: nothing can be written there by this user anyway.
FolderClaim claimFolderOnDisk(const std::filesystem::path& folder, std::string_view claimant);

}  // namespace core
