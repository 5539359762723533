#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "writer/engine/queue/settling_files.h"

namespace writer {

// One change of a watched folder as the folder watch reads it (an inotify event).
struct FolderEvent {
  enum Kind : unsigned {
    Created = 1,           // a name appeared in the folder
    ClosedAfterWrite = 2,  // a file opened for writing was closed
    Removed = 4,
    MovedOut = 8,   // the first half of a rename: the name left the folder
    MovedIn = 16,   // the second half: a name arrived by a rename
    Overflow = 32,  // changes were lost; nothing that was remembered holds any longer
    Modified = 64,  // a file was written to
  };
  unsigned kinds = 0;  // Kind bits; one event can carry several
  bool isFolder = false;
  std::uint32_t cookie = 0;  // the same for both halves of one rename
  std::string name;          // the entry's name in the folder, bytes as they are
};

// A file's change as the folder watch hands it on: its name in the folder and what happened.
struct FolderChange {
  std::string name;
  FileChange change = FileChange::Added;
};

// Which changes of a folder are files added to it, and which are later changes of those. A file
// counts as added when a file new to the folder is closed after writing, when a symbolic or hard
// link is created in it (no write will ever close those), or when a file is moved in, from
// elsewhere or by a rename inside the folder (a file renamed while still being written counts once
// closed). A file written again counts as reopened (once, until it is closed), then as closed; a
// removal or a move away as gone. Folders are never files.
class AdditionFilter {
 public:
  // isLink tells whether the named entry is, at the moment it is created, a symbolic link or a
  // further hard link of an existing file.
  explicit AdditionFilter(std::function<bool(const std::string& name)> isLink)
      : isLink_(std::move(isLink)) {}

  // What the event means for the file it names, or nothing.
  std::optional<FolderChange> take(const FolderEvent& event);

 private:
  // The two halves of a rename arrive together; a few cookies are plenty.
  static constexpr std::size_t kRememberedMoves = 64;

  // Constant after construction.
  std::function<bool(const std::string&)> isLink_;
  // State: files created and not yet closed after writing; files written again and not yet
  // closed; renames whose second half is due, with whether the file was still being written.
  std::set<std::string> created_;
  std::set<std::string> reopened_;
  std::deque<std::pair<std::uint32_t, bool>> movedOut_;
};

}  // namespace writer
