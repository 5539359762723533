#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_system.h"
#include "core/profile_file.h"
#include "folders/problem_reporter.h"
#include "folders/program_folder.h"

namespace folders {

// What start-up does when the settings file is missing.
enum class MissingSettings {
  Leave,        // every value reads empty and nothing is written (the batch mode)
  WriteShipped  // the shipped settings are written in its place (the window)
};

// The writer's settings file "pysk.ini", section "params": read at start, written at every
// change. A file that exists but cannot be read is never written, so its values are not replaced
// by the few just changed. The user is told of a failed write once, and again only after a write
// has succeeded.
class SettingsFile {
 public:
  SettingsFile(core::FileSystem& files, const ProgramFolder& folder, ProblemReporter& problems);

  // At start: a file that cannot be read is told to the user; a missing one is replaced by the
  // shipped settings when asked to and when there are any.
  void open(MissingSettings missing);
  // Why the file gives no settings ("... is missing", "... cannot be read (reason)", "... has no
  // section [params]"); empty when it has them.
  std::string problem() const;

  // The value of key; empty when the file or key is missing.
  std::string read(std::string_view key) const;
  // Writes the value; false when it could not be written.
  bool write(std::string_view key, std::string_view value);

  const std::filesystem::path& path() const { return profile_.path(); }

 private:
  void tell(const std::string& reason);

  // Constant after construction.
  core::FileSystem& files_;
  core::ProfileFile profile_;
  std::filesystem::path shipped_;
  ProblemReporter& problems_;
  // State.
  bool told_ = false;  // the user knows the file is not being written
};

}  // namespace folders
