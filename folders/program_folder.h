#pragma once

#include <filesystem>
#include <string_view>

#include "core/file_system.h"

namespace folders {

// The folder that plays the program folder: "pysk.ini", "Fonts", "G-c" and "dat" lie in it.
// Given in any form (with or without a trailing "/", with "." or doubled separators), it is
// normalised once here, so every path formed from it has one "/" between its parts.
class ProgramFolder {
 public:
  // shippedFolder: the shipped data of an installed program, whose Fonts/ stand behind the
  // program folder's; empty when the program folder is all there is.
  explicit ProgramFolder(const std::filesystem::path& folder,
                         const std::filesystem::path& shippedFolder = {});

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path settingsFile() const { return at("pysk.ini"); }
  // The shipped initial "pysk.ini"; empty when there is no shipped data apart from the program
  // folder itself.
  std::filesystem::path shippedSettingsFile() const;
  std::filesystem::path fontsFolder() const { return at("Fonts"); }
  // The shipped fonts' folder, which stands behind fontsFolder(); empty when there are no
  // shipped data apart from the program folder itself.
  std::filesystem::path shippedFontsFolder() const;
  // "Fonts/NAME.shom".
  std::filesystem::path fontFile(std::string_view name) const;
  // The font NAME to load: the program folder's when it is there, so that a user's font
  // overrides a shipped one of the same name; else the shipped one when that is there; else the
  // program folder's path (which then loads nothing).
  std::filesystem::path findFont(const core::FileSystem& files, std::string_view name) const;
  std::filesystem::path outputFolder() const { return at("G-c"); }
  // "G-c/NUMBER.nc", the number as number text.
  std::filesystem::path outputFile(std::string_view number) const;
  std::filesystem::path queueFolder() const { return at("dat"); }

 private:
  std::filesystem::path at(std::string_view relative) const;

  std::filesystem::path folder_;
  std::filesystem::path shippedFolder_;
};

}  // namespace folders
