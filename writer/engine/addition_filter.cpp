/*
 * Decides from a stream of folder events which names are files added to the folder. Two memories
 * link the events, names awaiting their close and cookies awaiting a second half, so events must
 * be taken in the order they happened.
 */
#include "writer/engine/addition_filter.h"

#include <algorithm>

namespace writer {

std::optional<std::string> AdditionFilter::take(const FolderEvent& event) {
  if (event.kinds & FolderEvent::Overflow) {
    created_.clear();
    movedOut_.clear();
    return std::nullopt;
  }
  if (event.name.empty() || event.isFolder) return std::nullopt;
  const std::string& name = event.name;
  if (event.kinds & FolderEvent::Created) {
    if (isLink_(name)) return name;
    created_.insert(name);
  }
  // Closing an existing file erases nothing, so it yields no name.
  if (event.kinds & FolderEvent::ClosedAfterWrite && created_.erase(name) > 0) return name;
  if (event.kinds & FolderEvent::Removed) created_.erase(name);
  if (event.kinds & FolderEvent::MovedOut) {
    created_.erase(name);
    movedOut_.push_back(event.cookie);
    // A file moved elsewhere never brings its second half, so the oldest cookie makes room.
    if (movedOut_.size() > kRememberedMoves) movedOut_.pop_front();
  }
  if (event.kinds & FolderEvent::MovedIn) {
    const auto rename = std::find(movedOut_.begin(), movedOut_.end(), event.cookie);
    if (rename == movedOut_.end()) return name;
    movedOut_.erase(rename);
  }
  return std::nullopt;
}

}  // namespace writer
