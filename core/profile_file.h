#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace core {

// A settings file with the semantics of a Windows profile (INI) file: section and key names
// compared without letter case, spaces around names and values trimmed, one pair of surrounding
// quotes removed from a value, the first occurrence wins, lines starting with ";" are comments.
// The file is read at every call and written at every change.
class ProfileFile {
 public:
  ProfileFile(FileSystem& files, std::filesystem::path path)
      : files_(files), path_(std::move(path)) {}

  // The value, at most 2047 characters; empty when the file, section or key is missing.
  std::string read(std::string_view section, std::string_view key) const;

  // True when the file can be read and has the section.
  bool hasSection(std::string_view section) const;

  // Replaces the value in place, keeping every other line; creates the file, section or key
  // when missing. The file is replaced atomically. A file that exists but cannot be read is not
  // written: its other values would be lost.
  FileStatus write(std::string_view section, std::string_view key, std::string_view value);

  const std::filesystem::path& path() const { return path_; }

 private:
  FileSystem& files_;
  std::filesystem::path path_;
};

}  // namespace core
