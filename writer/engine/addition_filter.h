#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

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
  };
  unsigned kinds = 0;  // Kind bits; one event can carry several
  bool isFolder = false;
  std::uint32_t cookie = 0;  // the same for both halves of one rename
  std::string name;          // the entry's name in the folder, bytes as they are
};

// Which changes of a folder are files added to it. A file counts as added when a file new to the
// folder is closed after writing, when a symbolic or hard link is created in it (no write will
// ever close those), or when a file is moved in from elsewhere; a rename inside the folder, a
// change of an existing file, a removal and a folder are not additions.
class AdditionFilter {
 public:
  // isLink tells whether the named entry is, at the moment it is created, a symbolic link or a
  // further hard link of an existing file.
  explicit AdditionFilter(std::function<bool(const std::string& name)> isLink)
      : isLink_(std::move(isLink)) {}

  // The name of the file the event adds, or nothing.
  std::optional<std::string> take(const FolderEvent& event);

 private:
  // The two halves of a rename arrive together; a few cookies are plenty.
  static constexpr std::size_t kRememberedMoves = 64;

  // Constant after construction.
  std::function<bool(const std::string&)> isLink_;
  // State: files created and not yet closed after writing; renames whose second half is due.
  std::set<std::string> created_;
  std::deque<std::uint32_t> movedOut_;
};

}  // namespace writer
