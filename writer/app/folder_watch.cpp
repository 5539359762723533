/*
 * Turns inotify events for one folder into calls on the thread that built the watch. start() opens
 * the descriptors and launches run(), which polls, filters each event and blocks in handOver()
 * until the queued call is done. stop() must wake both places where that thread can wait, the poll
 * through wakeFd_ and handOver() through handled_, and joins it before closing the descriptors.
 */
#include "writer/app/folder_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "writer/engine/queue/addition_filter.h"

namespace writer {
namespace {

FolderEvent folderEvent(const inotify_event& event) {
  constexpr std::pair<std::uint32_t, FolderEvent::Kind> kKinds[] = {
      {IN_CREATE, FolderEvent::Created},   {IN_CLOSE_WRITE, FolderEvent::ClosedAfterWrite},
      {IN_DELETE, FolderEvent::Removed},   {IN_MOVED_FROM, FolderEvent::MovedOut},
      {IN_MOVED_TO, FolderEvent::MovedIn}, {IN_Q_OVERFLOW, FolderEvent::Overflow},
      {IN_MODIFY, FolderEvent::Modified},
  };
  FolderEvent folderEvent;
  for (const auto& [mask, kind] : kKinds) {
    if (event.mask & mask) folderEvent.kinds |= kind;
  }
  folderEvent.isFolder = (event.mask & IN_ISDIR) != 0;
  folderEvent.cookie = event.cookie;
  // The kernel pads the name with zero bytes, so "a.txt" may arrive with len 16; only the 5 real
  // characters are kept.
  if (event.len > 0) folderEvent.name.assign(event.name, ::strnlen(event.name, event.len));
  return folderEvent;
}

// A symbolic link, or a regular file that already had a name before this one.
bool isLinkNow(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, not its target; a file already gone counts as no link.
  if (::lstat(path.c_str(), &info) != 0) return false;
  return S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1);
}

}  // namespace

FolderWatch::FolderWatch(OnChange onChange)
    : onChange_(std::move(onChange)), receiver_(std::make_unique<QObject>()) {}

FolderWatch::~FolderWatch() { stop(); }

bool FolderWatch::start(const std::filesystem::path& folder) {
  if (thread_.joinable()) return false;
  inotifyFd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const std::uint32_t events =
      IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
  // stop() closes whichever descriptor did open. IN_ONLYDIR makes the watch fail on anything but a
  // folder.
  if (inotifyFd_ < 0 || wakeFd_ < 0 ||
      ::inotify_add_watch(inotifyFd_, folder.c_str(), events) < 0) {
    stop();
    return false;
  }
  // Set before the thread starts, so run() can read it without the lock.
  folderPrefix_ = folder.string();
  if (folderPrefix_.empty() || folderPrefix_.back() != '/') folderPrefix_ += '/';
  thread_ = std::thread([this] { run(); });
  return true;
}

void FolderWatch::stop() {
  {
    // Setting the flag under the mutex keeps handOver() from missing it between its test and its
    // wait.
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
  AdditionFilter filter(
      [this](const std::string& name) { return isLinkNow(folderPrefix_ + name); });
  // The alignment is needed because events are read in place through a cast.
  alignas(inotify_event) std::array<char, std::size_t{16} * 1024> buffer;
  while (true) {
    std::array<pollfd, 2> fds{{{inotifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stopping takes precedence over events still unread.
    if (fds[1].revents != 0) return;
    const ssize_t length = ::read(inotifyFd_, buffer.data(), buffer.size());
    if (length <= 0) continue;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
      // Records vary in length: the fixed header plus len bytes of name.
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (const auto change = filter.take(folderEvent(*event));
          change && !handOver(folderPrefix_ + change->name, change->change))
        return;
    }
  }
}

bool FolderWatch::handOver(const std::string& path, FileChange change) {
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  const std::uint64_t ticket = ++handedCount_;
  // The call runs on the owning thread; it is dropped there when the watch stops first, and it
  // vanishes with receiver_ when the watch is destroyed before it runs.
  QMetaObject::invokeMethod(
      receiver_.get(),
      [this, path, change] {
        std::unique_lock handlerLock(mutex_);
        if (!stopping_) {
          // Released during the call so that onChange_ may itself call stop(), which takes the
          // same mutex.
          handlerLock.unlock();
          onChange_(path, change);
          handlerLock.lock();
        }
        // Counted even when the call was dropped, so the count keeps step with the tickets.
        ++handledCount_;
        handled_.notify_all();
      },
      Qt::QueuedConnection);
  handled_.wait(lock, [&] { return stopping_ || handledCount_ >= ticket; });
  return !stopping_;
}

}  // namespace writer
