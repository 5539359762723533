#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/file_system.h"
#include "core/temporary_file.h"

namespace core {

// Writes files on a thread of its own, each into a temporary file beside its target, and gives
// them their targets' names many at a time after one sync of their file system, while the writer
// goes on with the next files. A file takes its name only once its bytes are on the disk; files
// for the same target take it in the order they were handed over. After a file that could not be
// written or take its name, no file handed over later takes one until complete() has returned
// that failure, so that what a writer finds written is always the files it handed over before
// the failure.
class WriteCompleter {
 public:
  // A file's bytes, to be written and to take its target's name.
  struct Waiting {
    std::string bytes;
    std::filesystem::path path;  // as the write named it
    WriteTarget target;
    bool replaces = false;  // an earlier file at the target goes to the trash first
  };
  using MoveToTrash = std::function<TrashOutcome(const std::filesystem::path&)>;

  explicit WriteCompleter(MoveToTrash moveToTrash) : moveToTrash_(std::move(moveToTrash)) {}
  // Completes every file handed over before it returns.
  ~WriteCompleter();
  WriteCompleter(const WriteCompleter&) = delete;
  WriteCompleter& operator=(const WriteCompleter&) = delete;

  // Hands the file over; waits while the files handed over and not yet written hold much memory.
  // Refuses it while a file before it could not be written and complete() has not yet returned
  // that failure: the disk that refused one file would refuse the next ones too.
  FileStatus add(Waiting waiting);
  // Waits until every file handed over has its name or has failed; returns the failures not
  // returned before.
  std::vector<WriteProblem> complete();

 private:
  // How long the files of a batch gather before it is completed, unless someone waits for them.
  static constexpr std::chrono::milliseconds kGathering{50};
  // The most bytes waiting to be written before add() waits for them.
  static constexpr std::size_t kMostWaitingBytes = std::size_t{8} << 20;

  // A file written into its temporary file (or, in a folder that takes no new file, in place),
  // or why it could not be.
  struct Written {
    int fd = -1;  // open until the batch is completed
    std::filesystem::path temporary;
    std::filesystem::path path;
    std::filesystem::path target;
    bool replaces = false;
    bool inPlace = false;  // complete already
    std::string failure;   // empty when written
  };

  void run();
  static Written write(Waiting& waiting);
  std::vector<WriteProblem> completeBatch(std::vector<Written>& batch, bool afterFailure);

  // Constant after construction.
  const MoveToTrash moveToTrash_;
  // State, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Waiting> queued_;
  std::size_t queuedBytes_ = 0;
  std::vector<WriteProblem> problems_;
  bool writeFailed_ = false;  // a file's bytes were refused since complete() last returned
  std::uint64_t added_ = 0;
  std::uint64_t done_ = 0;
  int completing_ = 0;  // callers waiting in complete()
  bool stopping_ = false;
  std::thread thread_;  // started by the first file handed over
};

}  // namespace core
