#pragma once

#include "core/file_system.h"

namespace core {

// The real file system. A write puts its bytes into a temporary file beside the target, named
// ".NAME.partial-PID-XXXXXX", flushes it and renames it over the target; the trash is the
// freedesktop.org trash of the user the environment names.
class DiskFileSystem : public FileSystem {
 public:
  bool isFile(const std::filesystem::path& path) const override;
  FileContent readFile(const std::filesystem::path& path) const override;
  FileStatus writeFile(const std::filesystem::path& path, std::string_view bytes) override;
  Replacement replaceFile(const std::filesystem::path& path, std::string_view bytes) override;
  std::vector<std::string> listFolder(const std::filesystem::path& folder) const override;
  FileStatus removeFile(const std::filesystem::path& path) override;
  void removeStaleTemporaries(const std::filesystem::path& folder) override;
  TrashOutcome moveToTrash(const std::filesystem::path& path) override;
};

}  // namespace core
