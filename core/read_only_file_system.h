/*
 * Wraps a file system so that questions and reads are passed on while changes stop here. Most
 * changes return the one stored reason through refused(), or carry it in their own result type.
 * Clearing temporaries and claiming a folder are the exceptions: they do no work and report no
 * failure.
 */
#pragma once

#include <string>
#include <utility>

#include "core/file_system.h"

namespace core {

// Another file system seen without the right to change anything: reads go through, every change
// fails with the reason given (why this program may not write there).
class ReadOnlyFileSystem : public FileSystem {
 public:
  // Only a reference to files is kept, so it must outlive this object; the reason is owned.
  ReadOnlyFileSystem(const FileSystem& files, std::string reason)
      : files_(files), reason_(std::move(reason)) {}

  bool isFile(const std::filesystem::path& path) const override { return files_.isFile(path); }
  bool isFolder(const std::filesystem::path& path) const override { return files_.isFolder(path); }
  bool isReadOnly(const std::filesystem::path& path) const override {
    // Whatever exists counts as read-only; a missing path gives false.
    return files_.isFile(path) || files_.isFolder(path);
  }
  FileContent readFile(const std::filesystem::path& path) const override {
    return files_.readFile(path);
  }
  bool readPieces(const std::filesystem::path& path,
                  const std::function<void(std::string_view piece)>& read) const override {
    return files_.readPieces(path, read);
  }
  FileStatus writeFile(const std::filesystem::path&, std::string_view) override {
    return refused();
  }
  Replacement replaceFile(const std::filesystem::path&, std::string_view) override {
    return {refused(), std::nullopt};
  }
  std::vector<std::string> listFolder(const std::filesystem::path& folder) const override {
    return files_.listFolder(folder);
  }
  FileStatus makeFolders(const std::filesystem::path&) override { return refused(); }
  FileStatus removeFile(const std::filesystem::path&) override { return refused(); }
  // With no result to carry the reason, the call simply does nothing.
  void removeStaleTemporaries(const std::filesystem::path&) override {}
  // Nothing is written here, so nothing needs holding.
  FolderClaim claimFolder(const std::filesystem::path&, std::string_view) override {
    // The claim carries a real hold object, not a refusal.
    return {std::make_unique<FolderHold>(), {}};
  }
  TrashOutcome moveToTrash(const std::filesystem::path&) override {
    return {TrashOutcome::Place::Nowhere, {}, reason_};
  }

 private:
  FileStatus refused() const { return FileStatus::failure(reason_); }

  // Being const, it lets the compiler reject a changing call passed through by mistake.
  const FileSystem& files_;
  const std::string reason_;
};

}  // namespace core
