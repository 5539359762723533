#include "writer/engine/queue/settling_files.h"

#include <algorithm>

namespace writer {

SettlingFiles::SettlingFiles(core::Scheduler& scheduler,
                             std::function<void(const std::string& path)> settled)
    : scheduler_(scheduler), settled_(std::move(settled)) {}

void SettlingFiles::changed(const std::string& path, FileChange change) {
  // Files handed on are forgotten here, never inside their own timer's expiry.
  std::erase_if(waiting_, [](const auto& entry) { return entry.second.handed; });
  auto found = waiting_.find(path);
  if (change == FileChange::Gone) {
    if (found != waiting_.end()) waiting_.erase(found);
    return;
  }
  if (found == waiting_.end()) {
    if (change != FileChange::Added) return;  // a change to a file nobody waits for
    Waiting waiting;
    waiting.timer =
        scheduler_.createTimer(core::Scheduler::Repeat::Once, [this, path] { settle(path); });
    found = waiting_.emplace(path, std::move(waiting)).first;
  }
  found->second.open = change == FileChange::Reopened;
  found->second.timer->start(kSettleTime);
}

void SettlingFiles::settle(const std::string& path) {
  Waiting& waiting = waiting_.at(path);
  if (waiting.open) return;  // its writer's close starts the settle time again
  waiting.handed = true;
  settled_(path);
}

std::size_t SettlingFiles::waiting() const {
  return static_cast<std::size_t>(std::count_if(
      waiting_.begin(), waiting_.end(), [](const auto& entry) { return !entry.second.handed; }));
}

}  // namespace writer
