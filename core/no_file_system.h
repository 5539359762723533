#pragma once

#include "core/file_system.h"

namespace core {

// A file system that holds no file and takes none: for a part that borrows an engine which keeps
// its state in files, but must never touch one (the editor's sample line lays out text with the
// writer's first settings). Every read finds nothing; every change fails.
class NoFileSystem : public FileSystem {
 public:
  bool isFile(const std::filesystem::path&) const override { return false; }
  bool isFolder(const std::filesystem::path&) const override { return false; }
  bool isReadOnly(const std::filesystem::path&) const override { return false; }
  FileContent readFile(const std::filesystem::path&) const override { return {}; }
  FileStatus writeFile(const std::filesystem::path&, std::string_view) override {
    return refused();
  }
  Replacement replaceFile(const std::filesystem::path&, std::string_view) override {
    return {refused(), std::nullopt};
  }
  std::vector<std::string> listFolder(const std::filesystem::path&) const override { return {}; }
  FileStatus makeFolders(const std::filesystem::path&) override { return refused(); }
  FileStatus removeFile(const std::filesystem::path&) override { return refused(); }
  void removeStaleTemporaries(const std::filesystem::path&) override {}
  // Nothing is ever written, so nothing needs holding: every claim is granted.
  FolderClaim claimFolder(const std::filesystem::path&, std::string_view) override {
    return {std::make_unique<FolderHold>(), {}};
  }
  TrashOutcome moveToTrash(const std::filesystem::path&) override {
    return {TrashOutcome::Place::Nowhere, {}, "no files here"};
  }

 private:
  static FileStatus refused() { return FileStatus::failure("no files here"); }
};

}  // namespace core
