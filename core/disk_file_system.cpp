/*
 * Implements the file system with POSIX calls. A write first resolves links and checks the target
 * in findTarget, then either hands its bytes to completer_ or fills, flushes and renames a
 * temporary file itself. With a completer_, success means only that the bytes were accepted, and
 * later failures come out of completeWrites. replaceFile takes the same path but has the earlier
 * file moved to the trash and does not fall back to writing in place. removeStaleTemporaries
 * clears up after writers that ended before their rename.
 */
#include "core/disk_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <utility>

#include "core/error_text.h"
#include "core/folder_claim.h"
#include "core/freedesktop_trash.h"
#include "core/rename_into_place.h"
#include "core/temporary_file.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// The file a write reaches: path itself, or the final target of the links it names.
fs::path finalTarget(const fs::path& path) {
  fs::path target = path;
  // The limit ends the walk when links form a circle.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    // A path that does not exist is returned as it is, so a write through a dangling link creates
    // the file the link names.
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code error;
    const fs::path link = fs::read_symlink(target, error);
    if (error) return target;
    // A relative link counts from the folder holding it: /a/x.ini linking to b/y.ini leads to
    // /a/b/y.ini.
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// The target of a write to path, or why it must not be written: a folder or other non-file in
// its place, or a write-protected file (no write permission for this user, or no write bit at
// all, which also stops a user whom permissions do not bind).
FileStatus findTarget(const fs::path& path, WriteTarget& target) {
  target.path = finalTarget(path);
  struct stat info {};
  if (::stat(target.path.c_str(), &info) != 0) {
    // A missing target is no error: exists is not set and the write creates the file.
    if (errno == ENOENT) return FileStatus::success();
    return FileStatus::failure(errorText(errno));
  }
  if (!S_ISREG(info.st_mode)) return FileStatus::failure("not a file");
  target.exists = true;
  target.mode = info.st_mode & 07777;
  if (::access(target.path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0) {
    return FileStatus::failure("the file is write-protected");
  }
  return FileStatus::success();
}

// The process that wrote a temporary file named ".NAME.partial-PID-XXXXXX", or nothing when
// name is not such a file.
std::optional<pid_t> writerOfTemporary(std::string_view name) {
  const std::size_t mark = name.rfind(kPartialMark);
  // A mark position below 2 leaves no character between the leading dot and the mark, so there is
  // no file name.
  if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
    return std::nullopt;
  }
  const std::string_view rest = name.substr(mark + kPartialMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  // Exactly seven characters must follow the number: the dash and the six of the unique part. A
  // suffix such as ".bak" makes it longer and rules the name out.
  if (error != std::errc() || pid <= 0 || rest.end() - end != 7 || *end != '-') return std::nullopt;
  // mkstemp's six letters and digits.
  const bool unique = std::all_of(end + 1, rest.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (!unique) return std::nullopt;
  return pid;
}

}  // namespace

DiskFileSystem::DiskFileSystem(Flushing flushing) {
  if (flushing == Flushing::Together) {
    // The trash is this file system's, as for every other write.
    completer_ = std::make_unique<WriteCompleter>(
        [this](const fs::path& path) { return moveToTrash(path); });
  }
}

bool DiskFileSystem::isFile(const fs::path& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DiskFileSystem::isFolder(const fs::path& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DiskFileSystem::isReadOnly(const fs::path& path) const {
  // The first test keeps a missing path from counting as read-only, since access for writing fails
  // there as well.
  return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

FileContent DiskFileSystem::readFile(const fs::path& path) const {
  FileContent content;
  // O_NONBLOCK: a pipe in the file's place must not hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Nothing at the path, or a file where a folder should be, is returned as an untouched
    // FileContent rather than as unreadable.
    if (errno == ENOENT || errno == ENOTDIR) return content;
    return {FileContent::State::Unreadable, {}, errorText(errno)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {FileContent::State::Unreadable, {}, "not a file"};
  }
  // Read into a buffer of the file's size; a file that grows meanwhile is read to its end.
  std::string& bytes = content.bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (true) {
    // A full buffer must grow before the next read, because a read of zero bytes returns 0 and
    // would look like the end. A 100-byte file fills its 100, grows to 65636, reads 0 and is cut
    // back to 100.
    if (filled == bytes.size()) bytes.resize(bytes.size() + std::size_t{64} * 1024);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may overwrite errno.
      const int reason = errno;
      ::close(fd);
      return {FileContent::State::Unreadable, {}, errorText(reason)};
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
  content.state = FileContent::State::Read;
  return content;
}

// Hands the file over in pieces of at most 1 MiB, all in one reused buffer, so a view is good only
// during its call. A read error gives false after earlier pieces were already delivered; callers
// must then discard what they made of them.
bool DiskFileSystem::readPieces(const fs::path& path,
                                const std::function<void(std::string_view piece)>& read) const {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string piece(1 << 20, '\0');
  while (whole) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = n == 0;
      break;
    }
    read(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return whole;
}

FileStatus DiskFileSystem::writeFile(const fs::path& path, std::string_view bytes) {
  WriteTarget target;
  if (FileStatus found = findTarget(path, target); !found) return found;
  if (completer_) {
    // The bytes are copied because the caller's view may end before the completer writes them. The
    // final false, against true in replaceFile, tells the two kinds of write apart.
    return completer_->add({std::string(bytes), path, std::move(target), false});
  }
  TemporaryFile temporary(target);
  if (!temporary.created()) {
    // An existing file may still be writable in a folder that takes no new files. Written in place
    // it keeps its inode, but it lacks the protection of the rename if the write is interrupted.
    if (target.exists) return writeInPlace(target.path, bytes);
    return temporary.creationFailure();
  }
  if (FileStatus written = temporary.write(bytes); !written) return written;
  if (FileStatus flushed = temporary.flushAndClose(); !flushed) return flushed;
  return temporary.renameOver(target.path);
}

Replacement DiskFileSystem::replaceFile(const fs::path& path, std::string_view bytes) {
  WriteTarget target;
  if (FileStatus found = findTarget(path, target); !found) return {found, std::nullopt};
  if (completer_) {
    return {completer_->add({std::string(bytes), path, std::move(target), true}), std::nullopt};
  }
  TemporaryFile temporary(target);
  if (!temporary.created()) return {temporary.creationFailure(), std::nullopt};
  if (FileStatus written = temporary.write(bytes); !written) return {written, std::nullopt};
  if (FileStatus flushed = temporary.flushAndClose(); !flushed) return {flushed, std::nullopt};
  const fs::path temporaryPath = temporary.release().second;
  Placement placed = renameIntoPlace(
      temporaryPath, target.path, [this](const fs::path& earlier) { return moveToTrash(earlier); });
  // After release this method removes the temporary file itself, or a failed placement would leave
  // it beside the target.
  if (!placed.status) ::unlink(temporaryPath.c_str());
  return {std::move(placed.status), std::move(placed.earlier)};
}

std::vector<WriteProblem> DiskFileSystem::completeWrites() {
  if (!completer_) return {};
  return completer_->complete();
}

std::vector<std::string> DiskFileSystem::listFolder(const fs::path& folder) const {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  // A folder that cannot be opened gives an empty list, the same as an empty folder.
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

FileStatus DiskFileSystem::makeFolders(const fs::path& folder) {
  std::error_code error;
  // A folder that already exists sets no error, so repeating the call succeeds.
  fs::create_directories(folder, error);
  if (error) return FileStatus::failure(error.message());
  return FileStatus::success();
}

FileStatus DiskFileSystem::removeFile(const fs::path& path) {
  if (::unlink(path.c_str()) != 0) return FileStatus::failure(errorText(errno));
  return FileStatus::success();
}

fs::path DiskFileSystem::writeTarget(const fs::path& path) const { return finalTarget(path); }

void DiskFileSystem::removeStaleTemporaries(const fs::path& folder) {
  for (const std::string& name : listFolder(folder)) {
    const auto writer = writerOfTemporary(name);
    // This process's own temporaries may belong to a write still under way.
    if (!writer || *writer == ::getpid()) continue;
    const fs::path path = folder / name;
    struct stat info {};
    // lstat does not follow links, so a link or folder with a matching name is left alone.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Signal 0 only asks whether the process exists. Just ESRCH proves it gone; EPERM means it
    // runs under another user, and its file must stay.
    if (::kill(*writer, 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
  }
}

FolderClaim DiskFileSystem::claimFolder(const fs::path& folder, std::string_view claimant) {
  return claimFolderOnDisk(folder, claimant);
}

TrashOutcome DiskFileSystem::moveToTrash(const fs::path& path) {
  return moveToFreedesktopTrash(path, TrashOwner::fromEnvironment(), std::time(nullptr));
}

}  // namespace core
