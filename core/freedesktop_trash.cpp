/*
 * Moves a file into a trash folder, or renames it in place when no trash takes it.
 * moveToFreedesktopTrash compares devices first: on the device of the home trash it only renames,
 * elsewhere it tries the mount's own trash and then a copy into the home trash. Each try goes
 * through putIntoTrash, which returns nothing on success or else a reason that can end up in the
 * outcome. System call errors are passed along in errno, so a caller must read or save it before
 * making another call.
 */
#include "core/freedesktop_trash.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/error_text.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Makes the folder (only the last step) with mode 0700 unless it is there; true when it is a
// real folder (not a link) afterwards.
bool ensureFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // An entry that already existed is judged here; lstat does not follow links, so a link to a
  // folder is refused.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes every missing folder of path with mode 0700.
bool ensureFolders(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& step : folder) {
    partial /= step;
    if (partial == partial.root_path()) continue;
    struct stat info {};
    // stat follows links, so a data home reached through a link is accepted, unlike in
    // ensureFolder.
    if (::stat(partial.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return false;
      continue;
    }
    // EEXIST is tolerated because another process may make the folder between the stat and this
    // call.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Renames without replacing an existing file.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
  // The kernel checks and renames in one step, so no file can appear under the new name in
  // between. A taken name gives EEXIST, another mount EXDEV.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// write may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Copies a regular file's bytes and mode to a new file (which must not exist yet).
bool copyFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat info {};
  // Mode 0600 keeps the copy private until the final mode is set, and O_EXCL refuses a name that
  // is taken.
  const int out = ::fstat(in, &info) == 0
                      ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                      : -1;
  bool copied = out >= 0;
  char buffer[64 * 1024];
  while (copied) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) copied = false;
    // 0 is the end of the file and leaves copied true; a read error has just made it false.
    if (n <= 0) break;
    copied = writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  if (out >= 0) {
    // The data is flushed before success is reported, because the caller then deletes the
    // original. The mask drops the file type bits of st_mode.
    copied = copied && ::fchmod(out, info.st_mode & 07777) == 0 && ::fsync(out) == 0;
    // close stands first in the condition so that it runs even after a failure.
    copied = ::close(out) == 0 && copied;
    if (!copied) ::unlink(to.c_str());
  }
  ::close(in);
  return copied;
}

std::string deletionDate(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The name the file takes in a trash or as a backup: NAME, then "STEM.2.EXT", "STEM.3.EXT", ...
std::string candidateName(const std::string& name, int attempt) {
  if (attempt == 1) return name;
  const std::size_t dot = name.rfind('.');
  // A leading dot does not start an extension: ".profile" becomes ".profile.2", while "a.tar.gz"
  // becomes "a.tar.2.gz".
  if (dot == std::string::npos || dot == 0) return name + "." + std::to_string(attempt);
  return name.substr(0, dot) + "." + std::to_string(attempt) + name.substr(dot);
}

// Puts the file into one trash folder: reserves a name by creating its .trashinfo, then moves
// (or copies and deletes) the file under that name. infoPath is the "Path=" of the info file.
std::optional<std::string> putIntoTrash(const fs::path& file, const fs::path& trash,
                                        const std::string& infoPath, bool copy, std::time_t now) {
  // The order matters: ensureFolder makes one level only, so the trash must exist before its two
  // subfolders.
  if (!ensureFolder(trash) || !ensureFolder(trash / "files") || !ensureFolder(trash / "info")) {
    return "cannot make the trash folder " + trash.string() + " (" + errorText(errno) + ")";
  }
  const std::string name = file.filename().string();
  // The text is the same for each attempt, so Path keeps the original name: a second "1.nc" is
  // stored as "1.2.nc" but still recorded as "1.nc".
  const std::string info = "[Trash Info]\nPath=" + trashInfoPath(infoPath) +
                           "\nDeletionDate=" + deletionDate(now) + "\n";
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string candidate = candidateName(name, attempt);
    const fs::path infoFile = trash / "info" / (candidate + ".trashinfo");
    // O_EXCL lets only one process create this info file, so two processes trashing the same name
    // get different candidates.
    const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return "cannot write into the trash " + trash.string() + " (" + errorText(errno) + ")";
    }
    const bool written = writeAll(fd, info);
    if (::close(fd) != 0 || !written) {
      // Saved first because unlink can overwrite errno.
      const int reason = errno;
      ::unlink(infoFile.c_str());
      return "cannot write into the trash " + trash.string() + " (" + errorText(reason) + ")";
    }
    const fs::path target = trash / "files" / candidate;
    // When copying, the original is deleted only after copyFile has succeeded.
    const bool moved = copy ? copyFile(file, target) && ::unlink(file.c_str()) == 0
                            : renameNoReplace(file, target);
    if (moved) return std::nullopt;
    const int reason = errno;
    if (copy) ::unlink(target.c_str());
    ::unlink(infoFile.c_str());
    if (reason == EEXIST) continue;  // a file without its info file holds the name
    return "cannot move " + file.string() + " into the trash " + trash.string() + " (" +
           errorText(reason) + ")";
  }
  return "the trash " + trash.string() + " has no free name";
}

// The top folder of the mount that holds path (the last folder upwards on the same device).
fs::path mountTop(const fs::path& path, dev_t device) {
  fs::path top = path.parent_path();
  while (top.has_relative_path()) {
    struct stat info {};
    if (::stat(top.parent_path().c_str(), &info) != 0 || info.st_dev != device) break;
    top = top.parent_path();
  }
  return top;
}

// The trash folder a mount offers this user: $topdir/.Trash/$uid when the administrator made
// $topdir/.Trash (a sticky folder, not a link), else $topdir/.Trash-$uid when it is, or can be
// made, a folder of this user.
std::optional<fs::path> mountTrash(const fs::path& top, uid_t uid) {
  const std::string id = std::to_string(uid);
  struct stat shared {};
  if (::lstat((top / ".Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX) && ensureFolder(top / ".Trash" / id)) {
    return top / ".Trash" / id;
  }
  const fs::path own = top / (".Trash-" + id);
  struct stat info {};
  // The folder may already exist and belong to someone else, so its owner is checked as well.
  if (ensureFolder(own) && ::lstat(own.c_str(), &info) == 0 && info.st_uid == uid) return own;
  return std::nullopt;
}

TrashOutcome keepBeside(const fs::path& file, const std::string& why) {
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string suffix = attempt == 1 ? ".backup" : ".backup-" + std::to_string(attempt);
    fs::path backup = file;
    backup += suffix;
    if (renameNoReplace(file, backup)) return {TrashOutcome::Place::Beside, backup, why};
    // Only a taken name is worth another number; a different error ends the search.
    if (errno != EEXIST) break;
  }
  // The file is still in its old place here; the reason joins why no trash took it with the error
  // of the last rename.
  return {TrashOutcome::Place::Nowhere, {}, why + "; " + errorText(errno)};
}

}  // namespace

TrashOwner TrashOwner::fromEnvironment() {
  TrashOwner owner;
  owner.uid = ::getuid();
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored here and for HOME below, so dataHome ends up either absolute or
  // empty.
  if (dataHome != nullptr && dataHome[0] == '/') {
    owner.dataHome = dataHome;
    return owner;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    // Without a usable HOME, the home folder comes from the user database.
    const passwd* entry = ::getpwuid(owner.uid);
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home != nullptr && home[0] == '/') owner.dataHome = fs::path(home) / ".local/share";
  return owner;
}

std::string trashInfoPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    // char may be signed, and a negative value would break both isalnum and the kHex index. As
    // unsigned, 0xE9 splits into 14 and 9 and gives "%E9".
    const auto byte = static_cast<unsigned char>(c);
    // The limit of 128 keeps out letters that a locale adds. strchr also finds the terminating
    // zero of its list, so a zero byte has to be excluded by hand.
    const bool unreserved = (std::isalnum(byte) != 0 && byte < 128) ||
                            (std::strchr("/-_.~", c) != nullptr && c != '\0');
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

TrashOutcome moveToFreedesktopTrash(const fs::path& path, const TrashOwner& owner,
                                    std::time_t now) {
  std::error_code error;
  // The path is normalised as text only, so links in it are not resolved. mountTop and the home
  // trash's info file need it absolute.
  const fs::path file = fs::absolute(path, error).lexically_normal();
  struct stat info {};
  // lstat describes a link itself, so the link is what gets moved, not its target.
  if (error || ::lstat(file.c_str(), &info) != 0) {
    return {TrashOutcome::Place::Nowhere, {}, errorText(errno)};
  }
  std::string why;
  // The data home has to exist before its device can be compared with the file's.
  const bool haveHome = !owner.dataHome.empty() && ensureFolders(owner.dataHome);
  struct stat home {};
  const bool sameMount =
      haveHome && ::stat(owner.dataHome.c_str(), &home) == 0 && home.st_dev == info.st_dev;
  if (sameMount) {
    const auto failed = putIntoTrash(file, owner.dataHome / "Trash", file.string(), false, now);
    if (!failed) return {TrashOutcome::Place::Trash, {}, {}};
    // After a failure on this device no other trash is tried; the file goes straight to
    // keepBeside.
    why = *failed;
  } else {
    const fs::path top = mountTop(file, info.st_dev);
    if (const auto trash = mountTrash(top, owner.uid)) {
      const auto failed =
          putIntoTrash(file, *trash, file.lexically_relative(top).string(), false, now);
      if (!failed) return {TrashOutcome::Place::Trash, {}, {}};
      why = *failed;
    }
    // copyFile handles regular files only, so a folder or a link on another mount skips this step.
    if (haveHome && S_ISREG(info.st_mode)) {
      const auto failed = putIntoTrash(file, owner.dataHome / "Trash", file.string(), true, now);
      if (!failed) return {TrashOutcome::Place::Trash, {}, {}};
      why = *failed;
    }
  }
  // why is still empty when neither the mount trash nor the home trash could be tried.
  if (why.empty()) why = "no trash can take " + file.string();
  return keepBeside(file, why);
}

}  // namespace core
