/*
 * Turns each folder event into at most one file change, remembering between calls which names are
 * still being written. The bits of an event are tested in a fixed order and the first that yields
 * a change ends the call. Events must come in order of arrival, because a rename is joined from
 * two of them by its cookie.
 */
#include "writer/engine/queue/addition_filter.h"

#include <algorithm>

namespace writer {

std::optional<FolderChange> AdditionFilter::take(const FolderEvent& event) {
  if (event.kinds & FolderEvent::Overflow) {
    created_.clear();
    reopened_.clear();
    movedOut_.clear();
    return std::nullopt;
  }
  if (event.name.empty() || event.isFolder) return std::nullopt;
  const std::string& name = event.name;
  const auto change = [&](FileChange kind) { return FolderChange{name, kind}; };
  if (event.kinds & FolderEvent::Created) {
    if (isLink_(name)) return change(FileChange::Added);
    // No return here: an event that also carries ClosedAfterWrite goes on and is reported as Added
    // at once.
    created_.insert(name);
  }
  if (event.kinds & FolderEvent::Modified && !created_.contains(name) &&
      reopened_.insert(name).second) {
    return change(FileChange::Reopened);
  }
  if (event.kinds & FolderEvent::ClosedAfterWrite) {
    reopened_.erase(name);
    return change(created_.erase(name) > 0 ? FileChange::Added : FileChange::Closed);
  }
  if (event.kinds & (FolderEvent::Removed | FolderEvent::MovedOut)) {
    const bool beingWritten = created_.erase(name) > 0;
    reopened_.erase(name);
    if (event.kinds & FolderEvent::MovedOut) {
      movedOut_.emplace_back(event.cookie, beingWritten);
      // A file moved elsewhere never gets its second half, so the oldest entries are dropped to
      // bound the list.
      if (movedOut_.size() > kRememberedMoves) movedOut_.pop_front();
    }
    return change(FileChange::Gone);
  }
  if (event.kinds & FolderEvent::MovedIn) {
    const auto rename = std::find_if(movedOut_.begin(), movedOut_.end(),
                                     [&](const auto& move) { return move.first == event.cookie; });
    const bool beingWritten = rename != movedOut_.end() && rename->second;
    if (rename != movedOut_.end()) movedOut_.erase(rename);
    // Renamed while its writer still has it open: added when that writer closes it.
    if (beingWritten) {
      created_.insert(name);
      return std::nullopt;
    }
    return change(FileChange::Added);
  }
  return std::nullopt;
}

}  // namespace writer
