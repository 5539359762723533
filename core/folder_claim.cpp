/*
 * Holds a folder by an exclusive flock on a lock file inside it. claimFolderOnDisk opens the file
 * and tries the lock without waiting, then either hands the descriptor to a LockFileHold or reads
 * the holder's name from the file for the refusal. The lock lasts as long as the descriptor stays
 * open.
 */
#include "core/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace core {
namespace {

class LockFileHold : public FolderHold {
 public:
  explicit LockFileHold(int fd) : fd_(fd) {}
  ~LockFileHold() override {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
  }
  LockFileHold(const LockFileHold&) = delete;
  LockFileHold& operator=(const LockFileHold&) = delete;

 private:
  int fd_;
};

std::string readHolder(int fd) {
  std::string text(256, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
  // The text is empty when the holder has the lock but has not written its name yet.
  return text.empty() ? "another program" : text;
}

}  // namespace

FolderClaim claimFolderOnDisk(const std::filesystem::path& folder, std::string_view claimant) {
  const std::filesystem::path path = folder / kFolderLockName;
  // O_CLOEXEC keeps the descriptor out of programs this process executes, which could otherwise
  // prolong the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  const bool writable = fd >= 0;
  // flock works on a read-only descriptor too, so a lock file this user cannot write still counts;
  // the name is then not written.
  if (!writable) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {std::make_unique<LockFileHold>(-1), {}};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;  // a file system without locks: nothing to contend for
    FolderClaim refused{nullptr, readHolder(fd)};
    ::close(fd);
    return refused;
  }
  if (writable) {
    // Written over the old name, then cut: a reader meanwhile sees one name or the other.
    const std::string name =
        std::string(claimant) + " (process " + std::to_string(::getpid()) + ")\n";
    if (::pwrite(fd, name.data(), name.size(), 0) == static_cast<ssize_t>(name.size())) {
      [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(name.size()));
    }
  }
  return {std::make_unique<LockFileHold>(fd), {}};
}

}  // namespace core
