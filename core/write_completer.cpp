#include "core/write_completer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

void WriteCompleter::add(Waiting waiting) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    first = queued_.empty();
    queued_.push_back(std::move(waiting));
    ++added_;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  // The thread waits for the first file of a batch only; the others join it unannounced.
  if (first) changed_.notify_all();
}

std::vector<WriteProblem> WriteCompleter::complete() {
  std::unique_lock lock(mutex_);
  const std::uint64_t handedOver = added_;
  ++completing_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return done_ >= handedOver; });
  --completing_;
  return std::exchange(problems_, {});
}

// Files gather for a while after the first of a batch, so that one sync serves many of them; a
// caller waiting in complete(), or the end, cuts the gathering short. The queue is emptied before
// the thread ends.
void WriteCompleter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    changed_.wait_for(lock, kGathering, [&] { return stopping_ || completing_ > 0; });
    std::vector<Waiting> batch = std::exchange(queued_, {});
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

std::vector<WriteProblem> WriteCompleter::completeBatch(std::vector<Waiting>& batch,
                                                        bool afterFailure) {
  std::vector<WriteProblem> problems;
  const auto fail = [&](const Waiting& waiting, std::string reason) {
    ::unlink(waiting.temporary.c_str());
    problems.push_back({waiting.path, std::move(reason)});
    afterFailure = true;
  };
  // Each file's bytes start on their way to the disk; the one sync per file system below then
  // flushes them all, and a failed sync names every file of its batch.
  std::vector<bool> written(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const bool started = ::sync_file_range(batch[i].fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
    const int reason = errno;
    const bool closed = ::close(batch[i].fd) == 0;
    written[i] = started && closed;
    if (!written[i])
      fail(batch[i], "cannot write the file: " + errorText(started ? errno : reason));
  }
  std::vector<fs::path> synced;
  std::string syncFailure;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const fs::path folder = batch[i].temporary.parent_path();
    if (!written[i] || std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
    synced.push_back(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) syncFailure = errorText(errno);
    if (fd >= 0) ::close(fd);
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Waiting& waiting = batch[i];
    if (!written[i]) {
      afterFailure = true;
      continue;
    }
    if (!syncFailure.empty()) {
      fail(waiting, "cannot flush the file: " + syncFailure);
      continue;
    }
    if (afterFailure) {
      fail(waiting, "not given its name, because a file before it could not be written");
      continue;
    }
    if (!waiting.replaces) {
      if (::rename(waiting.temporary.c_str(), waiting.target.c_str()) != 0) {
        fail(waiting, "cannot replace the file: " + errorText(errno));
      }
      continue;
    }
    const Placement placed = renameIntoPlace(waiting.temporary, waiting.target, moveToTrash_);
    if (!placed.status) {
      fail(waiting, placed.status.reason());
    } else if (placed.earlier && placed.earlier->place == TrashOutcome::Place::Beside) {
      problems.push_back({waiting.path,
                          "no trash could take the earlier file (" + placed.earlier->reason +
                              "); it is kept as " + placed.earlier->keptAs.string(),
                          true});
    }
  }
  return problems;
}

}  // namespace core
