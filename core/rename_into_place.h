#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "core/file_system.h"

namespace core {

// What giving a complete file its name found.
struct Placement {
  FileStatus status = FileStatus::success();
  // Where the file found at the target went; nothing when there was none. When several were found
  // (another program kept putting files there), the one that most needs telling.
  std::optional<TrashOutcome> earlier;
};

// Renames temporary to target without ever replacing a file that was not moved away first: a file
// at the target goes to the trash (moveToTrash), and the rename refuses to replace (renameat2 with
// RENAME_NOREPLACE); a file that another program put there meanwhile goes to the trash in turn and
// the rename is tried again, a few times. A file that cannot be moved away stops it: the temporary
// file stays for the caller to remove.
Placement renameIntoPlace(
    const std::filesystem::path& temporary, const std::filesystem::path& target,
    const std::function<TrashOutcome(const std::filesystem::path&)>& moveToTrash);

}  // namespace core
