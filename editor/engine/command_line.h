#pragma once

#include <optional>
#include <string>
#include <vector>

namespace editor {

// What strokesmith was asked to do by its command line: strokesmith [FONT.shom].
struct CommandLine {
  enum class Action { Window, Help, Version };
  Action action = Action::Window;
  // The font to open at start.
  std::optional<std::string> fontPath;
};

// Reads the arguments after the program name: "--help" or "-h", "--version", at most one font
// path ("--" ends the options, so a path may start with "-"). Nothing (and error set) for an
// unknown option or a second path.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

// The text of --help.
std::string usage();
// The text of --version.
std::string versionText();

}  // namespace editor
