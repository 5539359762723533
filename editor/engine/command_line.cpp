/*
 * Reads the program's arguments into an action and an optional font path, and supplies the texts
 * for help and version. Parsing goes from left to right and stops at the first argument it cannot
 * accept.
 */
#include "editor/engine/command_line.h"

namespace editor {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
  CommandLine commandLine;
  // Cleared by the first "--"; from then on each argument is a path, even "--help" or another
  // "--".
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      commandLine.action = CommandLine::Action::Help;
    } else if (options && argument == "--version") {
      // Help wins over version in either order, as the help branch overwrites without asking.
      if (commandLine.action != CommandLine::Action::Help) {
        commandLine.action = CommandLine::Action::Version;
      }
    } else if (options && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" fails the size check above and is taken as a font path.
      error = "unknown option '" + argument + "'";
      return std::nullopt;
    } else if (commandLine.fontPath) {
      // The test is whether a path was set, so an empty argument also counts as the one font.
      error =
          "only one font can be opened, got '" + *commandLine.fontPath + "' and '" + argument + "'";
      return std::nullopt;
    } else {
      commandLine.fontPath = argument;
    }
  }
  return commandLine;
}

std::string usage() {
  return "Usage: strokesmith [FONT.shom]\n"
         "       strokesmith --help | --version\n"
         "\n"
         "Edits a single-stroke .shom font: choose a character, see its strokes, draw a new\n"
         "glyph with the mouse, store it and save the font.\n"
         "\n"
         "  FONT.shom   open this font at start (its extension must be exactly \"shom\")\n"
         "  --help, -h  show this text and exit\n"
         "  --version   show the version and exit\n"
         "\n"
         "Keys: Ctrl+S save, Ctrl+Shift+S save as, Ctrl+Z undo, Ctrl+Shift+Z redo.\n";
}

std::string versionText() { return std::string("strokesmith ") + STROKESMITH_VERSION + "\n"; }

}  // namespace editor
