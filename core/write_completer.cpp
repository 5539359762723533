#include "core/write_completer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>
#include <utility>

#include "core/error_text.h"
#include "core/rename_into_place.h"

namespace core {

namespace fs = std::filesystem;

WriteCompleter::~WriteCompleter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

FileStatus WriteCompleter::add(Waiting waiting) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queuedBytes_ < kMostWaitingBytes; });
  if (writeFailed_) {
    return FileStatus::failure("not written, because a file before it could not be written");
  }
  // The thread waits for the first file of a batch only; the others join it unannounced.
  const bool first = queued_.empty();
  queuedBytes_ += waiting.bytes.size();
  queued_.push_back(std::move(waiting));
  ++added_;
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  lock.unlock();
  if (first) changed_.notify_all();
  return FileStatus::success();
}

std::vector<WriteProblem> WriteCompleter::complete() {
  std::unique_lock lock(mutex_);
  const std::uint64_t handedOver = added_;
  ++completing_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return done_ >= handedOver; });
  --completing_;
  writeFailed_ = false;
  return std::exchange(problems_, {});
}

// Each file is written as it comes; the files of a while after the first of a batch then share
// one sync. A caller waiting in complete(), or the end, cuts the gathering short. The queue is
// emptied before the thread ends.
void WriteCompleter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    const auto gathered = std::chrono::steady_clock::now() + kGathering;
    std::vector<Written> batch;
    while (true) {
      std::vector<Waiting> arrived = std::exchange(queued_, {});
      lock.unlock();
      std::size_t bytes = 0;
      bool refused = false;
      for (Waiting& waiting : arrived) {
        bytes += waiting.bytes.size();
        batch.push_back(write(waiting));
        refused = refused || !batch.back().failure.empty();
      }
      arrived.clear();
      lock.lock();
      queuedBytes_ -= bytes;
      writeFailed_ = writeFailed_ || refused;
      changed_.notify_all();
      const bool cutShort = changed_.wait_until(
          lock, gathered, [&] { return stopping_ || completing_ > 0 || !queued_.empty(); });
      if (!cutShort || queued_.empty() || std::chrono::steady_clock::now() >= gathered) break;
    }
    const bool afterFailure =
        std::any_of(problems_.begin(), problems_.end(),
                    [](const WriteProblem& problem) { return !problem.written; });
    lock.unlock();
    std::vector<WriteProblem> problems = completeBatch(batch, afterFailure);
    lock.lock();
    problems_.insert(problems_.end(), std::make_move_iterator(problems.begin()),
                     std::make_move_iterator(problems.end()));
    done_ += batch.size();
    changed_.notify_all();
  }
}

// The bytes go into a temporary file beside the target and start on their way to the disk; a
// folder that takes no new file has an existing target written where it is.
WriteCompleter::Written WriteCompleter::write(Waiting& waiting) {
  Written written;
  written.path = std::move(waiting.path);
  written.target = waiting.target.path;
  written.replaces = waiting.replaces;
  TemporaryFile temporary(waiting.target);
  if (!temporary.created()) {
    written.inPlace = waiting.target.exists;
    const FileStatus status =
        written.inPlace ? writeInPlace(written.target, waiting.bytes) : temporary.creationFailure();
    if (!status) written.failure = status.reason();
    return written;
  }
  if (const FileStatus status = temporary.write(waiting.bytes); !status) {
    written.failure = status.reason();
    return written;
  }
  std::tie(written.fd, written.temporary) = temporary.release();
  if (::sync_file_range(written.fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) {
    written.failure = "cannot write the file: " + errorText(errno);
  }
  return written;
}

std::vector<WriteProblem> WriteCompleter::completeBatch(std::vector<Written>& batch,
                                                        bool afterFailure) {
  std::vector<WriteProblem> problems;
  const auto fail = [&](Written& written, std::string reason) {
    if (!written.temporary.empty()) ::unlink(written.temporary.c_str());
    problems.push_back({written.path, std::move(reason)});
    afterFailure = true;
  };
  // The bytes are on their way to the disk; the one sync per file system below flushes them
  // all, and a failed sync names every file of its batch.
  for (Written& written : batch) {
    if (written.fd < 0) continue;
    const bool closed = ::close(written.fd) == 0;
    written.fd = -1;
    if (!closed && written.failure.empty()) {
      written.failure = "cannot write the file: " + errorText(errno);
    }
  }
  std::vector<fs::path> synced;
  std::string syncFailure;
  for (const Written& written : batch) {
    if (!written.failure.empty() || written.inPlace) continue;
    const fs::path folder = written.temporary.parent_path();
    if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
    synced.push_back(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) syncFailure = errorText(errno);
    if (fd >= 0) ::close(fd);
  }
  for (Written& written : batch) {
    if (!written.failure.empty()) {
      fail(written, written.failure);
      continue;
    }
    if (written.inPlace) continue;
    if (!syncFailure.empty()) {
      fail(written, "cannot flush the file: " + syncFailure);
      continue;
    }
    if (afterFailure) {
      fail(written, "not given its name, because a file before it could not be written");
      continue;
    }
    if (!written.replaces) {
      if (::rename(written.temporary.c_str(), written.target.c_str()) != 0) {
        fail(written, "cannot replace the file: " + errorText(errno));
      }
      continue;
    }
    const Placement placed = renameIntoPlace(written.temporary, written.target, moveToTrash_);
    if (!placed.status) {
      fail(written, placed.status.reason());
    } else if (placed.earlier && placed.earlier->place == TrashOutcome::Place::Beside) {
      problems.push_back({written.path,
                          "no trash could take the earlier file (" + placed.earlier->reason +
                              "); it is kept as " + placed.earlier->keptAs.string(),
                          true});
    }
  }
  return problems;
}

}  // namespace core
