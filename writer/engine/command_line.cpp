/*
 * Reads the arguments in two passes: the first finds the mode flags wherever they stand, the
 * second picks out the home folder and judges the rest.
 */
#include "writer/engine/command_line.h"

#include <algorithm>

namespace writer {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
  CommandLine line;
  // Must be settled before the loop, which tolerates unknown arguments only in batch or send mode;
  // "a.txt --batch" passes although the flag comes last.
  line.batch = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument == "--batch" || argument == "--help" || argument == "--version";
  });
  line.send = std::find(arguments.begin(), arguments.end(), "--send") != arguments.end();
  line.aboutOnly = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument == "--help" || argument == "--version";
  });
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--home") {
      if (index + 1 >= arguments.size() || arguments[index + 1].empty()) {
        error = "--home needs a folder";
        return std::nullopt;
      }
      // Steps over the folder so that it isn't judged as an argument itself; a repeated "--home"
      // overrides the earlier one.
      line.home = arguments[++index];
    } else if (!line.batch && !line.send) {
      error = "unknown argument: " + argument;
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace writer
