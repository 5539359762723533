#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace core {

// Whose trash and where its home trash lies.
struct TrashOwner {
  // $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is known (then only the trash
  // of the file's own mount can take it).
  std::filesystem::path dataHome;
  uid_t uid = 0;

  // The owner the environment of this process names.
  static TrashOwner fromEnvironment();
};

// Moves a file to the freedesktop.org trash (its home and per-mount folders) without asking:
// - on the mount of the home trash: renamed into $dataHome/Trash/files, with its .trashinfo in
//   $dataHome/Trash/info (both folders created when missing);
// - on another mount: into that mount's $topdir/.Trash/$uid (when the administrator made
//   .Trash, sticky and not a link) or $topdir/.Trash-$uid, else copied into the home trash and
//   deleted;
// - when no trash takes it: renamed beside itself to "NAME.backup" (or "NAME.backup-2", ...).
// Never writes anywhere else, the current folder included. now is the deletion date.
TrashOutcome moveToFreedesktopTrash(const std::filesystem::path& path, const TrashOwner& owner,
                                    std::time_t now);

// The path as a .trashinfo "Path=" value: every byte except unreserved ones and "/" written as
// %XX, so a name in any bytes survives.
std::string trashInfoPath(std::string_view path);

}  // namespace core
