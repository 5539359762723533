/*
 * Keeps the header and footer texts in memory with LF breaks, and in the settings file as one
 * escaped value each. load() must run before the getters can show the stored texts. Both setters
 * change memory first and then write, so a failed write still leaves the new text in use.
 */
#include "writer/engine/settings/header_footer.h"

#include "writer/engine/text/line_breaks.h"

namespace writer {

namespace {

constexpr std::string_view kHeaderKey = "header";
constexpr std::string_view kFooterKey = "footer";

}  // namespace

std::string escapeLines(std::string_view text) {
  std::string value;
  for (char c : withLineFeeds(text)) {
    if (c == '\n') {
      value += "\\n";
    } else if (c == '\\') {
      value += "\\\\";
    } else {
      value += c;
    }
  }
  return value;
}

std::string unescapeLines(std::string_view value) {
  std::string text;
  for (std::size_t k = 0; k < value.size(); ++k) {
    // An escaped pair is consumed as a whole, so two backslashes and an n give a backslash and an
    // n, not a line break.
    if (value[k] == '\\' && k + 1 < value.size() && (value[k + 1] == 'n' || value[k + 1] == '\\')) {
      text += value[k + 1] == 'n' ? '\n' : '\\';
      ++k;
    } else {
      text += value[k];
    }
  }
  return text;
}

void HeaderFooter::load() {
  header_ = unescapeLines(settingsFile_.read(kHeaderKey));
  footer_ = unescapeLines(settingsFile_.read(kFooterKey));
}

bool HeaderFooter::setHeader(std::string_view text) {
  header_ = withLineFeeds(text);
  return settingsFile_.write(kHeaderKey, escapeLines(header_));
}

bool HeaderFooter::setFooter(std::string_view text) {
  footer_ = withLineFeeds(text);
  return settingsFile_.write(kFooterKey, escapeLines(footer_));
}

std::vector<std::string> HeaderFooter::fileLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further LF, end is the text's size; start then passes it and ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace writer
