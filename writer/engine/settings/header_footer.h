#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "folders/settings_file.h"

namespace writer {

// The machine's own G-code lines written before ("header") and after ("footer") the lines of
// every output file, such as "G21 G90 F1000" and "M2". Each lives in one value of the settings
// file, a line break stored as "\n" and a backslash as "\\". Both are empty unless the user sets
// them, and then a file holds the output lines alone.
class HeaderFooter {
 public:
  explicit HeaderFooter(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  void load();
  // A text with its lines separated by LF (a CR LF or a lone CR counts as one break), written to
  // the settings file at once; false when the file could not be written (the text is kept).
  [[nodiscard]] bool setHeader(std::string_view text);
  [[nodiscard]] bool setFooter(std::string_view text);

  // The texts, lines separated by LF.
  const std::string& header() const { return header_; }
  const std::string& footer() const { return footer_; }
  // The lines of a file: the text's lines without the empty ones at its end.
  std::vector<std::string> headerLines() const { return fileLines(header_); }
  std::vector<std::string> footerLines() const { return fileLines(footer_); }

  static std::vector<std::string> fileLines(std::string_view text);

 private:
  folders::SettingsFile& settingsFile_;
  std::string header_;
  std::string footer_;
};

// One settings value for a text of several lines: LF (CR LF, lone CR) becomes "\n", a backslash
// "\\".
std::string escapeLines(std::string_view text);
// The text of such a value; a backslash before any other character stays as it is.
std::string unescapeLines(std::string_view value);

}  // namespace writer
