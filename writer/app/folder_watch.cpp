#include "writer/app/folder_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <set>

namespace writer {
namespace {

bool isTrimmed(unsigned char byte) { return byte <= ' ' || byte == 0x7F; }

// The file name as it is reported: without leading and trailing spaces and control characters.
std::string trimName(std::string_view name) {
  auto first = std::find_if_not(name.begin(), name.end(),
                                [](char c) { return isTrimmed(static_cast<unsigned char>(c)); });
  auto last = std::find_if_not(name.rbegin(), name.rend(), [](char c) {
                return isTrimmed(static_cast<unsigned char>(c));
              }).base();
  return first < last ? std::string(first, last) : std::string();
}

// Which inotify events are additions. A file new to the folder is remembered from its creation
// until it is closed after writing; a move out of the folder leaves its cookie, so that the move
// in which completes a rename inside the folder is recognised.
class AdditionFilter {
 public:
  // The name of an added file, or nothing.
  std::optional<std::string> take(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
      created_.clear();
      movedOut_.clear();
      return std::nullopt;
    }
    if (event.len == 0 || (event.mask & IN_ISDIR)) return std::nullopt;
    const std::string name(event.name, ::strnlen(event.name, event.len));
    if (event.mask & IN_CREATE) created_.insert(name);
    if (event.mask & IN_CLOSE_WRITE && created_.erase(name) > 0) return name;
    if (event.mask & IN_DELETE) created_.erase(name);
    if (event.mask & IN_MOVED_FROM) {
      created_.erase(name);
      movedOut_.push_back(event.cookie);
      if (movedOut_.size() > kRememberedMoves) movedOut_.pop_front();
    }
    if (event.mask & IN_MOVED_TO) {
      const auto rename = std::find(movedOut_.begin(), movedOut_.end(), event.cookie);
      if (rename == movedOut_.end()) return name;
      movedOut_.erase(rename);
    }
    return std::nullopt;
  }

 private:
  // The two halves of a rename arrive together; a few cookies are plenty.
  static constexpr std::size_t kRememberedMoves = 64;
  std::set<std::string> created_;
  std::deque<std::uint32_t> movedOut_;
};

}  // namespace

FolderWatch::FolderWatch(std::function<void(const std::string& path)> onFileAdded)
    : onFileAdded_(std::move(onFileAdded)), receiver_(std::make_unique<QObject>()) {}

FolderWatch::~FolderWatch() { stop(); }

bool FolderWatch::start(const std::filesystem::path& folder) {
  if (thread_.joinable()) return false;
  inotifyFd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const std::uint32_t events =
      IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
  if (inotifyFd_ < 0 || wakeFd_ < 0 ||
      ::inotify_add_watch(inotifyFd_, folder.c_str(), events) < 0) {
    stop();
    return false;
  }
  folderPrefix_ = folder.string();
  if (folderPrefix_.empty() || folderPrefix_.back() != '/') folderPrefix_ += '/';
  thread_ = std::thread([this] { run(); });
  return true;
}

void FolderWatch::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  handled_.notify_all();
  if (wakeFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
  for (int* fd : {&inotifyFd_, &wakeFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void FolderWatch::run() {
  AdditionFilter filter;
  alignas(inotify_event) std::array<char, 16 * 1024> buffer;
  while (true) {
    std::array<pollfd, 2> fds{{{inotifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    const ssize_t length = ::read(inotifyFd_, buffer.data(), buffer.size());
    if (length <= 0) continue;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (const auto name = filter.take(*event); name && !handOver(folderPrefix_ + trimName(*name)))
        return;
    }
  }
}

bool FolderWatch::handOver(const std::string& path) {
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  const std::uint64_t ticket = ++handedCount_;
  // The call runs on the owning thread; it is dropped there when the watch stops first, and it
  // vanishes with receiver_ when the watch is destroyed before it runs.
  QMetaObject::invokeMethod(
      receiver_.get(),
      [this, path] {
        std::unique_lock handlerLock(mutex_);
        if (!stopping_) {
          handlerLock.unlock();
          onFileAdded_(path);
          handlerLock.lock();
        }
        ++handledCount_;
        handled_.notify_all();
      },
      Qt::QueuedConnection);
  handled_.wait(lock, [&] { return stopping_ || handledCount_ >= ticket; });
  return !stopping_;
}

}  // namespace writer
