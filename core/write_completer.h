#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/file_system.h"

namespace core {

// Gives complete temporary files their targets' names on a thread of its own, many of them after
// one sync of their file system, while the writer goes on with the next files. A file takes its
// name only once its bytes are on the disk; files for the same target take it in the order they
// were handed over. After a file that could not take its name, no file handed over later takes
// one until complete() has returned that failure, so that what a writer finds written is always
// the files it handed over before the failure.
class WriteCompleter {
 public:
  // A temporary file holding all its bytes, still open, that is to take its target's name.
  struct Waiting {
    int fd = -1;  // closed by the completer
    std::filesystem::path temporary;
    std::filesystem::path path;    // as the write named it
    std::filesystem::path target;  // the file it reaches through links
    bool replaces = false;         // an earlier file at the target goes to the trash first
  };
  using MoveToTrash = std::function<TrashOutcome(const std::filesystem::path&)>;

  explicit WriteCompleter(MoveToTrash moveToTrash) : moveToTrash_(std::move(moveToTrash)) {}
  // Completes every file handed over before it returns.
  ~WriteCompleter();
  WriteCompleter(const WriteCompleter&) = delete;
  WriteCompleter& operator=(const WriteCompleter&) = delete;

  void add(Waiting waiting);
  // Waits until every file handed over has its name or has failed; returns the failures not
  // returned before.
  std::vector<WriteProblem> complete();

 private:
  // How long the files of a batch gather before it is completed, unless someone waits for them.
  static constexpr std::chrono::milliseconds kGathering{50};

  void run();
  std::vector<WriteProblem> completeBatch(std::vector<Waiting>& batch, bool afterFailure);

  // Constant after construction.
  const MoveToTrash moveToTrash_;
  // State, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Waiting> queued_;
  std::vector<WriteProblem> problems_;
  std::uint64_t added_ = 0;
  std::uint64_t done_ = 0;
  int completing_ = 0;  // callers waiting in complete()
  bool stopping_ = false;
  std::thread thread_;  // started by the first file handed over
};

}  // namespace core
