#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "writer/engine/queue/settling_files.h"

namespace writer {

// Watches one folder (not its subfolders) for added files, and for later changes of files, with
// Linux inotify on a thread of its own; AdditionFilter decides what each change means. Each change
// is handed to the thread that made the watch and the watch waits until it has been handled there
// before it looks at the next one.
class FolderWatch {
 public:
  using OnChange = std::function<void(const std::string& path, FileChange change)>;
  // onChange receives the full path (the folder, "/", the file name as it is) and the change; it
  // runs on the constructing thread's event loop.
  explicit FolderWatch(OnChange onChange);
  ~FolderWatch();  // stop()
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Begins watching; false when the folder cannot be watched (a missing folder, say), in which
  // case nothing will ever be reported. Call at most once.
  bool start(const std::filesystem::path& folder);
  // Ends the watch and joins its thread; a change not yet handled is dropped. Safe to repeat.
  void stop();

 private:
  void run();
  // Hands one change to the owning thread and waits for it; false when the watch is stopping.
  bool handOver(const std::string& path, FileChange change);

  // Constant after construction.
  OnChange onChange_;
  std::unique_ptr<QObject> receiver_;  // lives on the owning thread; its queue carries additions

  // Set by start(), read by the thread.
  std::string folderPrefix_;
  int inotifyFd_ = -1;
  int wakeFd_ = -1;
  std::thread thread_;

  // Shared between the two threads.
  std::mutex mutex_;
  std::condition_variable handled_;
  bool stopping_ = false;
  std::uint64_t handedCount_ = 0;
  std::uint64_t handledCount_ = 0;
};

}  // namespace writer
