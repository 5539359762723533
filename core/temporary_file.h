#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "core/file_system.h"

namespace core {

// The mark in the name of a temporary file, ".NAME.partial-PID-XXXXXX".
inline constexpr std::string_view kPartialMark = ".partial-";

// What a write finds at its target before it starts.
struct WriteTarget {
  std::filesystem::path path;  // the file it reaches through links
  bool exists = false;
  mode_t mode = 0644;  // the mode a new file gets; an existing file keeps its own
};

// Writes all the bytes, going on after a short write; false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes);

// A complete temporary file beside a target, removed again unless it is renamed or released.
class TemporaryFile {
 public:
  explicit TemporaryFile(const WriteTarget& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  // Why the temporary file could not be made, in the words a user is shown.
  FileStatus creationFailure() const;

  FileStatus write(std::string_view bytes);
  FileStatus flushAndClose();
  // Takes the target's place.
  FileStatus renameOver(const std::filesystem::path& target);
  // The file stays open; it is the caller's to close and to rename or remove.
  std::pair<int, std::filesystem::path> release();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool created_ = false;
  int error_ = 0;
};

// Overwrites an existing file where it is, for a folder that takes no new file. The room is
// taken first, so a full disk fails before the first byte changes where it can.
FileStatus writeInPlace(const std::filesystem::path& path, std::string_view bytes);

}  // namespace core
