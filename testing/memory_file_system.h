/*
 * Keeps files, links and folders in containers keyed by normalized path text, so a test touches no
 * disk. A test lays out entries and switches on faults, passes the object as a core::FileSystem,
 * then looks at the contents and the logs. Reads and writes of content follow links through
 * resolve, while removal and the trash act on the path as named through key. Both write calls
 * share the check in refusal, and replaceFile also passes an existing file through moveToTrash
 * before it stores the new bytes.
 */
#pragma once

// Test support: a file system in memory with the rules of the disk one (writes through links to
// their target, write protection honoured, a folder that takes no new file written in place)
// and faults on demand: a full disk, write-protected or unreadable files, folders that take no
// new file, a trash that takes nothing. Whoever runs the tests, root included, sees the same.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/file_system.h"

namespace testing_support {

class MemoryFileSystem : public core::FileSystem {
 public:
  // Where moveToTrash puts files while the trash works.
  enum class TrashBehaviour { Trash, Beside, Nowhere };

  // Laying out files (parents are made as needed).
  void addFolder(const std::filesystem::path& folder) {
    // Walks up from the folder and adds each step: "/a/b" adds "/a/b" and "/a". The root is its
    // own parent and a relative path ends in an empty one, so both conditions are needed to stop.
    for (std::filesystem::path step = key(folder); !step.empty() && step != step.parent_path();
         step = step.parent_path()) {
      folders_.insert(step.string());
    }
    folders_.insert("/");
  }
  void addFile(const std::filesystem::path& path, std::string bytes) {
    addFolder(std::filesystem::path(key(path)).parent_path());
    // Assigns a whole new File, so laying out a path again also clears its write protection and
    // unreadable mark.
    files_[key(path)] = File{std::move(bytes)};
  }
  // A symbolic link at link that names target.
  void addLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    addFolder(std::filesystem::path(key(link)).parent_path());
    // The target is stored as its own key, not relative to the link's folder, and it need not
    // exist.
    links_[key(link)] = key(target);
  }
  void remove(const std::filesystem::path& path) {
    // Works on the key without following links, so removing a link leaves its target in place.
    files_.erase(key(path));
    links_.erase(key(path));
  }
  // Removes a folder with everything in it.
  void removeFolder(const std::filesystem::path& folder) {
    const std::string at = key(folder);
    const auto inside = [&](const std::string& path) {
      // The added slash keeps siblings out: removing "/a" takes "/a/x" but not "/ab".
      return path == at || path.starts_with(at + "/");
    };
    std::erase_if(files_, [&](const auto& entry) { return inside(entry.first); });
    std::erase_if(links_, [&](const auto& entry) { return inside(entry.first); });
    std::erase_if(folders_, inside);
  }

  // Faults.
  void setDiskFull(bool full) { diskFull_ = full; }
  void setWriteProtected(const std::filesystem::path& path, bool on = true) {
    // The file must already be laid out: at() throws std::out_of_range otherwise. Through a link,
    // the mark lands on the target.
    files_.at(resolve(path)).writeProtected = on;
  }
  void setUnreadable(const std::filesystem::path& path, bool on = true) {
    files_.at(resolve(path)).unreadable = on;
  }
  // A folder where no file can be created, renamed or deleted (its files can still be written).
  void setFolderReadOnly(const std::filesystem::path& folder, bool on = true) {
    if (on) {
      readOnlyFolders_.insert(key(folder));
    } else {
      readOnlyFolders_.erase(key(folder));
    }
  }
  void setTrashBehaviour(TrashBehaviour behaviour) { trashBehaviour_ = behaviour; }
  // Another process holds the folder (see claimFolder); an empty holder releases it.
  void setFolderHeldBy(const std::filesystem::path& folder, std::string holder) {
    if (holder.empty()) {
      heldElsewhere_.erase(key(folder));
    } else {
      heldElsewhere_[key(folder)] = std::move(holder);
    }
  }

  // What is there.
  std::optional<std::string> file(const std::filesystem::path& path) const {
    // Ignores the unreadable mark, so a test can still check the bytes of a file that readFile
    // refuses.
    const auto found = files_.find(resolve(path));
    if (found == files_.end()) return std::nullopt;
    return found->second.bytes;
  }
  bool isLink(const std::filesystem::path& path) const { return links_.contains(key(path)); }
  // The paths of the files moved to the trash, in order, with the bytes they had.
  const std::vector<std::pair<std::string, std::string>>& trashed() const { return trashed_; }
  // The folders whose stale temporaries were removed, in order.
  const std::vector<std::string>& cleanedFolders() const { return cleanedFolders_; }
  // The folders claimed so far, with the claimant's name, in order.
  const std::vector<std::pair<std::string, std::string>>& claims() const { return claims_; }
  // How many writes (writeFile and replaceFile) were asked for.
  int writeCount() const { return writeCount_; }

  // core::FileSystem
  bool isFile(const std::filesystem::path& path) const override {
    return files_.contains(resolve(path));
  }

  bool isFolder(const std::filesystem::path& path) const override {
    return folders_.contains(resolve(path));
  }

  bool isReadOnly(const std::filesystem::path& path) const override {
    const std::string at = resolve(path);
    const auto found = files_.find(at);
    // For a file only its own mark counts. A file in a read-only folder is not read-only, as it
    // can still be written in place.
    if (found != files_.end()) return found->second.writeProtected;
    return readOnlyFolders_.contains(at);
  }

  core::FileContent readFile(const std::filesystem::path& path) const override {
    const std::string at = resolve(path);
    if (folders_.contains(at)) return {core::FileContent::State::Unreadable, {}, "not a file"};
    const auto found = files_.find(at);
    if (found == files_.end()) return {};
    if (found->second.unreadable) {
      return {core::FileContent::State::Unreadable, {}, "Permission denied"};
    }
    return {core::FileContent::State::Read, found->second.bytes, {}};
  }

  core::FileStatus writeFile(const std::filesystem::path& path, std::string_view bytes) override {
    // Counted before the checks, so refused writes count too.
    ++writeCount_;
    const std::string at = resolve(path);
    if (auto refused = refusal(at, bytes)) return core::FileStatus::failure(*refused);
    // Only the bytes change: an existing file keeps its marks, and a new one starts with none.
    files_[at].bytes = std::string(bytes);
    return core::FileStatus::success();
  }

  core::Replacement replaceFile(const std::filesystem::path& path,
                                std::string_view bytes) override {
    ++writeCount_;
    const std::string at = resolve(path);
    if (auto refused = refusal(at, bytes)) return {core::FileStatus::failure(*refused), {}};
    std::optional<core::TrashOutcome> earlier;
    if (files_.contains(at)) {
      // Replacing needs a new file in the folder, so a read-only folder refuses here what
      // writeFile would do in place. Checking first means that the trash is not tried.
      if (readOnlyFolders_.contains(parentOf(at))) {
        return {core::FileStatus::failure("cannot create a file beside the target"), {}};
      }
      // Takes the resolved path, so the target is moved and a link to it stays. When the outcome
      // is Nowhere the file has not been touched, and the return below leaves the old bytes there.
      earlier = moveToTrash(at);
      if (earlier->place == core::TrashOutcome::Place::Nowhere) {
        return {core::FileStatus::failure("the earlier file could not be moved to the trash: " +
                                          earlier->reason),
                earlier};
      }
    }
    files_[at].bytes = std::string(bytes);
    return {core::FileStatus::success(), earlier};
  }

  std::vector<std::string> listFolder(const std::filesystem::path& folder) const override {
    std::vector<std::string> names;
    const std::string at = resolve(folder);
    const auto add = [&](const std::string& path) {
      // Only direct children match. The names come in three runs, files, links and folders, each
      // in path order.
      if (parentOf(path) == at) names.push_back(std::filesystem::path(path).filename().string());
    };
    for (const auto& [path, file] : files_) add(path);
    for (const auto& [path, target] : links_) add(path);
    for (const std::string& path : folders_) add(path);
    return names;
  }

  core::FileStatus makeFolders(const std::filesystem::path& folder) override {
    std::vector<std::string> missing;
    // Climbs to the nearest existing folder, collecting missing ones deepest first. With "/a"
    // present, "/a/b/c" gives "/a/b/c", "/a/b", so missing.back() is the topmost one and its
    // parent "/a" decides on permission. Nothing is added until the checks have passed.
    for (std::string step = resolve(folder); !folders_.contains(step); step = parentOf(step)) {
      if (files_.contains(step)) return core::FileStatus::failure("File exists");
      missing.push_back(step);
      if (step == parentOf(step)) break;  // the root
    }
    if (!missing.empty() && readOnlyFolders_.contains(parentOf(missing.back()))) {
      return core::FileStatus::failure("Permission denied");
    }
    folders_.insert(missing.begin(), missing.end());
    return core::FileStatus::success();
  }

  core::FileStatus removeFile(const std::filesystem::path& path) override {
    const std::string at = key(path);
    if (!files_.contains(at) && !links_.contains(at)) {
      return core::FileStatus::failure("No such file or directory");
    }
    // As on a POSIX disk, deleting depends on the folder: a write-protected file can be deleted.
    if (readOnlyFolders_.contains(parentOf(at))) {
      return core::FileStatus::failure("Permission denied");
    }
    remove(at);
    return core::FileStatus::success();
  }

  std::filesystem::path writeTarget(const std::filesystem::path& path) const override {
    return resolve(path);
  }

  void removeStaleTemporaries(const std::filesystem::path& folder) override {
    cleanedFolders_.push_back(key(folder));
  }

  core::FolderClaim claimFolder(const std::filesystem::path& folder,
                                std::string_view claimant) override {
    // Logged before the outcome is known, so claims() also lists refused ones. A granted claim is
    // not remembered as held, so only setFolderHeldBy makes a later claim fail.
    claims_.emplace_back(key(folder), claimant);
    const auto held = heldElsewhere_.find(key(folder));
    if (held != heldElsewhere_.end()) return {nullptr, held->second};
    return {std::make_unique<core::FolderHold>(), {}};
  }

  core::TrashOutcome moveToTrash(const std::filesystem::path& path) override {
    const std::string at = key(path);
    const auto found = files_.find(at);
    if (found == files_.end()) return {core::TrashOutcome::Place::Nowhere, {}, "no such file"};
    if (readOnlyFolders_.contains(parentOf(at)) || trashBehaviour_ == TrashBehaviour::Nowhere) {
      return {core::TrashOutcome::Place::Nowhere, {}, "Permission denied"};
    }
    if (trashBehaviour_ == TrashBehaviour::Beside) {
      // "/a/n.txt" becomes "/a/n.txt.backup", replacing a backup already there. The copy keeps the
      // marks of the file.
      const std::string backup = at + ".backup";
      files_[backup] = found->second;
      files_.erase(at);
      return {core::TrashOutcome::Place::Beside, backup, "no trash can take " + at};
    }
    // The bytes are copied before the erase, which invalidates found.
    trashed_.emplace_back(at, found->second.bytes);
    files_.erase(at);
    return {core::TrashOutcome::Place::Trash, {}, {}};
  }

 private:
  struct File {
    std::string bytes;
    bool writeProtected = false;
    bool unreadable = false;
  };

  static std::string key(const std::filesystem::path& path) {
    // Purely textual: "/a/./b/../c/" becomes "/a/c/", then loses its last slash. The size test
    // keeps the root as "/".
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  }
  static std::string parentOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
  }
  // The path after following links.
  std::string resolve(const std::filesystem::path& path) const {
    std::string at = key(path);
    // The bound ends a cycle of links. Only the whole path is looked up, so a link standing for a
    // folder within a longer path is not followed.
    for (int hops = 0; hops < 40 && links_.contains(at); ++hops) at = links_.at(at);
    return at;
  }
  // Why a write of bytes to the resolved path at is refused, or nothing.
  std::optional<std::string> refusal(const std::string& at, std::string_view bytes) const {
    if (folders_.contains(at)) return "not a file";
    if (!folders_.contains(parentOf(at))) {
      return "cannot create a file beside the target: No such file or directory";
    }
    const auto found = files_.find(at);
    if (found != files_.end() && found->second.writeProtected) {
      return "the file is write-protected";
    }
    // A read-only folder stops new files only; an existing one passes this test.
    if (found == files_.end() && readOnlyFolders_.contains(parentOf(at))) {
      return "cannot create a file beside the target: Permission denied";
    }
    // An empty write succeeds even on a full disk, so a file can be created or emptied but
    // receives no bytes.
    if (diskFull_ && !bytes.empty()) return "No space left on device";
    return std::nullopt;
  }

  std::map<std::string, File> files_;
  std::set<std::string> folders_;
  std::map<std::string, std::string> links_;
  // Covers only the direct children of each folder, since the checks look at the immediate parent.
  std::set<std::string> readOnlyFolders_;
  bool diskFull_ = false;
  TrashBehaviour trashBehaviour_ = TrashBehaviour::Trash;
  std::vector<std::pair<std::string, std::string>> trashed_;
  std::vector<std::string> cleanedFolders_;
  std::map<std::string, std::string> heldElsewhere_;
  std::vector<std::pair<std::string, std::string>> claims_;
  int writeCount_ = 0;
};

}  // namespace testing_support
