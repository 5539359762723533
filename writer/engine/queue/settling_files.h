#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/scheduler.h"

namespace writer {

// What happened to a file in a watched folder, as far as taking it as a new text goes.
enum class FileChange {
  Added,     // a new file closed after writing, a link, a file moved in or renamed inside
  Reopened,  // a file there already is being written again
  Closed,    // a file there already was closed after writing
  Gone,      // removed, or moved away
};

// Files added to a watched folder are handed on only once settled: the last writer has closed
// them and nothing has changed them for kSettleTime, so that a slow copy or an upload that reopens
// a file to append is taken as one text, not as one per burst of writing.
class SettlingFiles {
 public:
  static constexpr std::chrono::milliseconds kSettleTime{1000};

  // settled receives each added file's path once it has settled.
  SettlingFiles(core::Scheduler& scheduler, std::function<void(const std::string& path)> settled);

  void changed(const std::string& path, FileChange change);
  // Files added and not settled yet.
  std::size_t waiting() const;

 private:
  struct Waiting {
    std::unique_ptr<core::Timer> timer;
    bool open = false;    // written again and not closed since
    bool handed = false;  // settled and handed on; forgotten at the next change
  };
  void settle(const std::string& path);

  // Constant after construction.
  core::Scheduler& scheduler_;
  const std::function<void(const std::string&)> settled_;
  // State.
  std::map<std::string, Waiting> waiting_;
};

}  // namespace writer
