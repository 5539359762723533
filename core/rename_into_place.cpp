#include "core/rename_into_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/error_text.h"

namespace core {
namespace {

// rename(2) that fails with EEXIST instead of replacing. A file system without RENAME_NOREPLACE
// gets link and unlink, which refuse to replace as well; one without hard links a plain rename
// after the caller has just emptied the place.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return false;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// A file kept beside itself is worth telling about more than one in the trash.
bool mattersMore(const TrashOutcome& outcome, const std::optional<TrashOutcome>& than) {
  return !than || (outcome.place == TrashOutcome::Place::Beside &&
                   than->place == TrashOutcome::Place::Trash);
}

}  // namespace

Placement renameIntoPlace(
    const std::filesystem::path& temporary, const std::filesystem::path& target,
    const std::function<TrashOutcome(const std::filesystem::path&)>& moveToTrash) {
  constexpr int kAttempts = 8;
  Placement placement;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) {
      const TrashOutcome earlier = moveToTrash(target);
      if (earlier.place == TrashOutcome::Place::Nowhere) {
        placement.status = FileStatus::failure(
            "the earlier file could not be moved to the trash: " + earlier.reason);
        placement.earlier = earlier;
        return placement;
      }
      if (mattersMore(earlier, placement.earlier)) placement.earlier = earlier;
    }
    if (renameWithoutReplacing(temporary, target)) return placement;
    if (errno != EEXIST) {
      placement.status = FileStatus::failure("cannot replace the file: " + errorText(errno));
      return placement;
    }
  }
  placement.status = FileStatus::failure("another program keeps putting a file at " +
                                         target.string() + "; the new file was not given its name");
  return placement;
}

}  // namespace core
