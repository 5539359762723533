/*
 * Forms the paths of the settings, fonts, output and queue beneath one folder, which the
 * constructor normalises. The work is on path text; only findFont asks the file system, and only
 * whether a file exists. The shipped folder is kept as given, so each path formed from it is
 * normalised on the spot.
 */
#include "folders/program_folder.h"

#include <string>

namespace folders {

ProgramFolder::ProgramFolder(const std::filesystem::path& folder,
                             const std::filesystem::path& shippedFolder)
    : folder_(folder.lexically_normal()), shippedFolder_(shippedFolder) {
  // Normalising an empty path leaves it empty. The dot stands for the current folder and vanishes
  // again in at(), giving "G-c/2.nc".
  if (folder_.empty()) folder_ = ".";
  // A trailing separator would come back doubled in every path below.
  if (folder_.has_relative_path() && !folder_.has_filename()) folder_ = folder_.parent_path();
}

std::filesystem::path ProgramFolder::fontFile(std::string_view name) const {
  return at("Fonts/" + std::string(name) + ".shom");
}

std::filesystem::path ProgramFolder::findFont(const core::FileSystem& files,
                                              std::string_view name) const {
  std::filesystem::path own = fontFile(name);
  if (files.isFile(own) || shippedFolder_.empty()) return own;
  const std::filesystem::path shipped =
      (shippedFolder_ / ("Fonts/" + std::string(name) + ".shom")).lexically_normal();
  return files.isFile(shipped) ? shipped : own;
}

std::filesystem::path ProgramFolder::shippedFontsFolder() const {
  if (shippedFolder_.empty()) return {};
  const std::filesystem::path shipped = (shippedFolder_ / "Fonts").lexically_normal();
  // Both sides are normalised, so "/opt/w" and "/opt/w/" count as one folder, and its fonts are
  // not offered a second time as shipped ones.
  return shipped == fontsFolder() ? std::filesystem::path() : shipped;
}

std::filesystem::path ProgramFolder::shippedSettingsFile() const {
  if (shippedFolder_.empty()) return {};
  const std::filesystem::path shipped = (shippedFolder_ / "pysk.ini").lexically_normal();
  return shipped == settingsFile() ? std::filesystem::path() : shipped;
}

std::filesystem::path ProgramFolder::outputFile(std::string_view number) const {
  return at("G-c/" + std::string(number) + ".nc");
}

std::filesystem::path ProgramFolder::at(std::string_view relative) const {
  return (folder_ / relative).lexically_normal();
}

}  // namespace folders
