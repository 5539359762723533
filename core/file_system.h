#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Success, or why a file operation failed, in a few words a user can act on ("No space left
// on device", "the file is write-protected").
class [[nodiscard]] FileStatus {
 public:
  static FileStatus success() { return FileStatus(); }
  static FileStatus failure(std::string reason) {
    FileStatus status;
    status.failed_ = true;
    status.reason_ = std::move(reason);
    return status;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& reason() const { return reason_; }

 private:
  FileStatus() = default;
  bool failed_ = false;
  std::string reason_;
};

// What reading a whole file found: its bytes, no file at all, or a file that could not be read
// (a folder in its place, no permission), which must not be taken for an empty one.
struct [[nodiscard]] FileContent {
  enum class State { Read, Missing, Unreadable };
  State state = State::Missing;
  std::string bytes;   // the whole file when Read
  std::string reason;  // when Unreadable
};

// Where a file moved to the trash went.
struct [[nodiscard]] TrashOutcome {
  enum class Place {
    Trash,   // the desktop's trash holds it
    Beside,  // no trash could take it: it was renamed beside itself to keptAs
    Nowhere  // it is still where it was (reason says why)
  };
  Place place = Place::Nowhere;
  std::filesystem::path keptAs;
  std::string reason;
};

// The result of replacing a file whose earlier content goes to the trash.
struct [[nodiscard]] Replacement {
  FileStatus status;
  // Where the earlier file went; nothing when there was none. When it could not go anywhere
  // (Place::Nowhere) the new bytes were not written either.
  std::optional<TrashOutcome> earlier;
};

// What went wrong when a write reported done took its name in the end.
struct WriteProblem {
  std::filesystem::path path;  // as the write named it
  std::string reason;
  bool written = false;  // the file took its name all the same (the earlier one went elsewhere)
};

// A folder held by one process for writing; the hold ends when the object is destroyed or the
// process ends, however it ends.
class FolderHold {
 public:
  virtual ~FolderHold() = default;
};

// The answer to a claim on a folder.
struct [[nodiscard]] FolderClaim {
  std::unique_ptr<FolderHold> hold;  // nothing when another process holds the folder
  std::string holder;                // then: who holds it, as it named itself
};

// Everything the programs do with files, behind one interface: the engines take it by
// reference, the programs give them the disk, tests an in-memory fake that fails on demand.
// Every write goes through symlinks to their target, honours the target's write protection and
// replaces a file atomically (a temporary file beside it, then a rename); a file in a folder
// that cannot take a temporary file is written in place when the file itself is writable.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when path names an existing regular file, through links (a folder does not count).
  virtual bool isFile(const std::filesystem::path& path) const = 0;

  // True when path names an existing folder, through links.
  virtual bool isFolder(const std::filesystem::path& path) const = 0;

  // True when the file or folder exists and this user may not change it (write the file; add,
  // rename or remove entries of the folder).
  virtual bool isReadOnly(const std::filesystem::path& path) const = 0;

  // The whole file.
  virtual FileContent readFile(const std::filesystem::path& path) const = 0;

  // Replaces the file with bytes (or creates it); on failure the old file is untouched.
  virtual FileStatus writeFile(const std::filesystem::path& path, std::string_view bytes) = 0;

  // Like writeFile, but an existing file is moved to the trash first, only once the new bytes
  // are complete on disk beside it; so the folder never lacks the file for longer than two
  // renames, and a failed write leaves the earlier file where it was.
  virtual Replacement replaceFile(const std::filesystem::path& path, std::string_view bytes) = 0;

  // The names of the entries in folder (without "." and ".."), in no particular order; empty
  // when it cannot be listed.
  virtual std::vector<std::string> listFolder(const std::filesystem::path& folder) const = 0;

  // Makes the folder and the parents it lacks; succeeds when it exists already.
  virtual FileStatus makeFolders(const std::filesystem::path& folder) = 0;

  // Deletes the file (a link itself, not its target).
  virtual FileStatus removeFile(const std::filesystem::path& path) = 0;

  // The file a write to path reaches: path itself, or the final target of the links it names.
  virtual std::filesystem::path writeTarget(const std::filesystem::path& path) const {
    return path;
  }

  // Removes the temporary files that writes killed half-way (kill -9, power loss) left in folder;
  // those of a write still running in another process stay.
  virtual void removeStaleTemporaries(const std::filesystem::path& folder) = 0;

  // Holds folder for this process alone, so that two programs never write its files at the same
  // time; claimant names this process to a later claimant ("penscribe --batch"). Never waits.
  virtual FolderClaim claimFolder(const std::filesystem::path& folder,
                                  std::string_view claimant) = 0;

  // Moves the file to the desktop's trash without asking; when no trash can take it, renames it
  // beside itself under a backup name.
  virtual TrashOutcome moveToTrash(const std::filesystem::path& path) = 0;

  // A file system that flushes many written files together (DiskFileSystem's Flushing::Together)
  // returns once every file written so far has its name; returns the writes that failed at this
  // last step since the last call. Elsewhere every write is complete when it returns.
  virtual std::vector<WriteProblem> completeWrites() { return {}; }

  // Hands the whole file to read in pieces, so that a file of any length takes little memory;
  // false when it is missing or cannot be read (nothing, or only a part, was handed over).
  virtual bool readPieces(const std::filesystem::path& path,
                          const std::function<void(std::string_view piece)>& read) const {
    const FileContent content = readFile(path);
    if (content.state != FileContent::State::Read) return false;
    read(content.bytes);
    return true;
  }

  // The bytes of the file, or nothing when it is missing or cannot be read.
  [[nodiscard]] std::optional<std::string> readBytes(const std::filesystem::path& path) const {
    FileContent content = readFile(path);
    if (content.state != FileContent::State::Read) return std::nullopt;
    return std::move(content.bytes);
  }
};

}  // namespace core
