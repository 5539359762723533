#pragma once

#include <memory>

#include "core/file_system.h"
#include "core/write_completer.h"

namespace core {

// The real file system. A write puts its bytes into a temporary file beside the target, named
// ".NAME.partial-PID-XXXXXX", flushes it and renames it over the target; the trash is the
// freedesktop.org trash of the user the environment names.
class DiskFileSystem : public FileSystem {
 public:
  // When the temporary files are flushed: each before its write returns, or many together on a
  // thread of their own (WriteCompleter), which costs one sync for many files and lets the
  // writer go on meanwhile; completeWrites() waits for them. Either way a file takes its name
  // only complete and flushed, and an earlier file goes to the trash only then.
  enum class Flushing { EachFile, Together };

  explicit DiskFileSystem(Flushing flushing = Flushing::EachFile);
  // Files handed over to be flushed together are completed first.
  ~DiskFileSystem() override = default;
  DiskFileSystem(const DiskFileSystem&) = delete;
  DiskFileSystem& operator=(const DiskFileSystem&) = delete;

  bool isFile(const std::filesystem::path& path) const override;
  bool isFolder(const std::filesystem::path& path) const override;
  bool isReadOnly(const std::filesystem::path& path) const override;
  FileContent readFile(const std::filesystem::path& path) const override;
  bool readPieces(const std::filesystem::path& path,
                  const std::function<void(std::string_view piece)>& read) const override;
  FileStatus writeFile(const std::filesystem::path& path, std::string_view bytes) override;
  Replacement replaceFile(const std::filesystem::path& path, std::string_view bytes) override;
  std::vector<std::string> listFolder(const std::filesystem::path& folder) const override;
  FileStatus makeFolders(const std::filesystem::path& folder) override;
  FileStatus removeFile(const std::filesystem::path& path) override;
  std::filesystem::path writeTarget(const std::filesystem::path& path) const override;
  void removeStaleTemporaries(const std::filesystem::path& folder) override;
  FolderClaim claimFolder(const std::filesystem::path& folder, std::string_view claimant) override;
  TrashOutcome moveToTrash(const std::filesystem::path& path) override;
  std::vector<WriteProblem> completeWrites() override;

 private:
  std::unique_ptr<WriteCompleter> completer_;  // when flushing together
};

}  // namespace core
