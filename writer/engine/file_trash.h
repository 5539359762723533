#pragma once

#include <filesystem>

namespace writer {

// Moves files to the desktop's trash without asking (the window and the batch mode use the
// freedesktop trash; tests record the calls).
class FileTrash {
 public:
  virtual ~FileTrash() = default;
  // True when the file is gone from its place and kept in the trash.
  virtual bool moveToTrash(const std::filesystem::path& path) = 0;
};

}  // namespace writer
