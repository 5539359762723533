#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace writer {

// What penscribe was asked to do by its command line.
struct CommandLine {
  // "--batch", "--help" or "--version" anywhere: the arguments belong to the batch mode.
  bool batch = false;
  // "--send PORT" anywhere: the arguments belong to sending G-code files to a plotter.
  bool send = false;
  // "--help" or "--version": the program only tells about itself and uses no folder.
  bool aboutOnly = false;
  // "--home DIR": the folder that plays the program folder, as given.
  std::optional<std::filesystem::path> home;
};

// Reads the arguments after the program name. For the window only "--home DIR" is allowed;
// returns nothing (and sets error) for anything else or a "--home" without a folder.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

}  // namespace writer
