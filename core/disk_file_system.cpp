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

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartialMark = ".partial-";

// The file a write reaches: path itself, or the final target of the links it names.
fs::path finalTarget(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code error;
    const fs::path link = fs::read_symlink(target, error);
    if (error) return target;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

bool writeAll(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// What a write finds at its target before it starts.
struct Target {
  fs::path path;
  bool exists = false;
  mode_t mode = 0644;  // the mode a new file gets; an existing file keeps its own
};

// The target of a write to path, or why it must not be written: a folder or other non-file in
// its place, or a write-protected file (no write permission for this user, or no write bit at
// all, which also stops a user whom permissions do not bind).
FileStatus findTarget(const fs::path& path, Target& target) {
  target.path = finalTarget(path);
  struct stat info {};
  if (::stat(target.path.c_str(), &info) != 0) {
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

// A complete temporary file beside a target, removed again unless it is renamed or released.
class Temporary {
 public:
  explicit Temporary(const Target& target) {
    const fs::path folder = target.path.parent_path();
    path_ = (folder.empty() ? fs::path(".") : folder) /
            ("." + target.path.filename().string() + std::string(kPartialMark) +
             std::to_string(::getpid()) + "-XXXXXX");
    std::string name = path_.string();
    fd_ = ::mkstemp(name.data());
    created_ = fd_ >= 0;
    if (created_) {
      path_ = name;
      ::fchmod(fd_, target.mode);
    } else {
      error_ = errno;
    }
  }
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (created_) ::unlink(path_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  bool created() const { return created_; }
  // Why the temporary file could not be made.
  int creationError() const { return error_; }

  FileStatus write(std::string_view bytes) {
    if (!writeAll(fd_, bytes)) return FileStatus::failure(errorText(errno));
    return FileStatus::success();
  }

  FileStatus flushAndClose() {
    const bool flushed = ::fsync(fd_) == 0;
    const int reason = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) return FileStatus::failure(errorText(flushed ? errno : reason));
    return FileStatus::success();
  }

  // Takes the target's place.
  FileStatus renameOver(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      return FileStatus::failure("cannot replace the file: " + errorText(errno));
    }
    created_ = false;
    return FileStatus::success();
  }

  // The file stays open; it is the caller's to close and to rename or remove.
  std::pair<int, fs::path> release() {
    created_ = false;
    return {std::exchange(fd_, -1), path_};
  }

 private:
  fs::path path_;
  int fd_ = -1;
  bool created_ = false;
  int error_ = 0;
};

// Overwrites an existing file where it is, for a folder that takes no new file. The room is
// taken first, so a full disk fails before the first byte changes where it can.
FileStatus writeInPlace(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::failure(errorText(errno));
  const int reserved =
      bytes.empty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
  bool written = reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL;
  if (!written) errno = reserved;
  written = written && writeAll(fd, bytes) &&
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
  const int reason = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return FileStatus::failure(errorText(written ? errno : reason));
  return FileStatus::success();
}

FileStatus cannotCreateBeside(const Temporary& temporary) {
  return FileStatus::failure("cannot create a file beside the target: " +
                             errorText(temporary.creationError()));
}

// The process that wrote a temporary file named ".NAME.partial-PID-XXXXXX", or nothing when
// name is not such a file.
std::optional<pid_t> writerOfTemporary(std::string_view name) {
  const std::size_t mark = name.rfind(kPartialMark);
  if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
    return std::nullopt;
  }
  const std::string_view rest = name.substr(mark + kPartialMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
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
  return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

FileContent DiskFileSystem::readFile(const fs::path& path) const {
  FileContent content;
  // O_NONBLOCK: a pipe in the file's place must not hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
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
    if (filled == bytes.size()) bytes.resize(bytes.size() + std::size_t{64} * 1024);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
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
  Target target;
  if (FileStatus found = findTarget(path, target); !found) return found;
  Temporary temporary(target);
  if (!temporary.created()) {
    if (target.exists) return writeInPlace(target.path, bytes);
    return cannotCreateBeside(temporary);
  }
  if (FileStatus written = temporary.write(bytes); !written) return written;
  if (completer_) {
    const auto [fd, temporaryPath] = temporary.release();
    completer_->add({fd, temporaryPath, path, target.path, false});
    return FileStatus::success();
  }
  if (FileStatus flushed = temporary.flushAndClose(); !flushed) return flushed;
  return temporary.renameOver(target.path);
}

Replacement DiskFileSystem::replaceFile(const fs::path& path, std::string_view bytes) {
  Target target;
  if (FileStatus found = findTarget(path, target); !found) return {found, std::nullopt};
  Temporary temporary(target);
  if (!temporary.created()) return {cannotCreateBeside(temporary), std::nullopt};
  if (FileStatus written = temporary.write(bytes); !written) return {written, std::nullopt};
  if (completer_) {
    const auto [fd, temporaryPath] = temporary.release();
    completer_->add({fd, temporaryPath, path, target.path, true});
    return {FileStatus::success(), std::nullopt};
  }
  if (FileStatus flushed = temporary.flushAndClose(); !flushed) return {flushed, std::nullopt};
  const fs::path temporaryPath = temporary.release().second;
  Placement placed = renameIntoPlace(
      temporaryPath, target.path, [this](const fs::path& earlier) { return moveToTrash(earlier); });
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
    if (!writer || *writer == ::getpid()) continue;
    const fs::path path = folder / name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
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
