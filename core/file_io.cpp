/*
 * Reads whole files and replaces them through a temporary one. A write creates, sets the mode,
 * writes, syncs, closes and renames in that order, so the target's name moves to the new bytes
 * only once they are flushed. Failures come back as return values.
 */
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace core {

bool isExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  if (!isExistingFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  // Beside the target means on the same file system, which rename needs; mkstemp overwrites the
  // six X in place with a unique ending.
  std::string temporary = path.string() + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  // Gives up: the temporary file goes, the target stays as it was.
  const auto fail = [&](const char* what) {
    // Taken before close and unlink, which may overwrite errno.
    const int reason = errno;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
    }
    if (error) *error = std::string(what) + ": " + std::strerror(reason);
    return false;
  };
  if (fd < 0) return fail("cannot create a file beside the target");

  // Keep the permissions of the file being replaced; a new file gets the usual 0644.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    // write may take fewer bytes than asked: if 4 of 10 went out, the next call sends 6 from
    // offset 4.
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot write");
  const int closed = ::close(fd);
  // Marks the descriptor as gone, so that fail does not close a number that may be in use again.
  fd = -1;
  if (closed != 0) {
    ::unlink(temporary.c_str());
    return fail("cannot write");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    errno = reason;
    return fail("cannot replace the file");
  }
  return true;
}

}  // namespace core
