/*
 * Writes a new file beside its target and renames it over the target, or overwrites the target
 * where it is with writeInPlace(). A TemporaryFile is created, written, flushed and closed, then
 * renamed; fd_ and created_ tell the destructor what is still to be closed and unlinked.
 * renameOver() and release() clear created_ once the file is no longer the object's to remove.
 */
#include "core/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/error_text.h"

namespace core {

namespace fs = std::filesystem;

bool writeAll(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of nothing sets no errno, and repeating it could loop for ever, so it is reported as
    // a full disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

TemporaryFile::TemporaryFile(const WriteTarget& target) {
  const fs::path folder = target.path.parent_path();
  // The file shares the target's folder because rename() cannot cross file systems. A bare name
  // such as "1.nc" has an empty parent, hence the ".".
  path_ = (folder.empty() ? fs::path(".") : folder) /
          ("." + target.path.filename().string() + std::string(kPartialMark) +
           std::to_string(::getpid()) + "-XXXXXX");
  // mkstemp() puts the real name into the buffer it is given, so path_ takes it over only on
  // success.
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

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (created_) ::unlink(path_.c_str());
}

FileStatus TemporaryFile::creationFailure() const {
  return FileStatus::failure("cannot create a file beside the target: " + errorText(error_));
}

FileStatus TemporaryFile::write(std::string_view bytes) {
  if (!writeAll(fd_, bytes)) return FileStatus::failure(errorText(errno));
  return FileStatus::success();
}

FileStatus TemporaryFile::flushAndClose() {
  const bool flushed = ::fsync(fd_) == 0;
  // close() may change errno, so the reason for a failed fsync() is saved first.
  const int reason = errno;
  const bool closed = ::close(fd_) == 0;
  // Reset even when close() failed, so that the destructor does not close the same number again.
  fd_ = -1;
  if (!flushed || !closed) return FileStatus::failure(errorText(flushed ? errno : reason));
  return FileStatus::success();
}

FileStatus TemporaryFile::renameOver(const fs::path& target) {
  if (::rename(path_.c_str(), target.c_str()) != 0) {
    return FileStatus::failure("cannot replace the file: " + errorText(errno));
  }
  created_ = false;
  return FileStatus::success();
}

std::pair<int, fs::path> TemporaryFile::release() {
  created_ = false;
  return {std::exchange(fd_, -1), path_};
}

FileStatus writeInPlace(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::failure(errorText(errno));
  // posix_fallocate() returns its error instead of setting errno. EOPNOTSUPP and EINVAL let the
  // writing go ahead without reserved room.
  const int reserved =
      bytes.empty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
  bool written = reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL;
  if (!written) errno = reserved;
  // Cutting to length comes after writing: 10 bytes written over a file of 15 leave 5 old ones to
  // remove.
  written = written && writeAll(fd, bytes) &&
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
  const int reason = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return FileStatus::failure(errorText(written ? errno : reason));
  return FileStatus::success();
}

}  // namespace core
