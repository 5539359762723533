#include "core/profile_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/cp1251.h"

namespace core {
namespace {

constexpr std::size_t kMaxValueLength = 2047;

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return cp1251::toLower(trimBlanks(a)) == cp1251::toLower(trimBlanks(b));
}

// One line of the file with its terminator kept apart, so untouched lines are written back as
// they were.
struct Line {
  std::string content;
  std::string terminator;
};

// A line ends with CR LF, LF or a lone CR.
std::vector<Line> splitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    std::size_t next = end;
    if (next < bytes.size() && bytes[next] == '\r') ++next;
    if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r')) ++next;
    lines.push_back({std::string(bytes.substr(start, end - start)),
                     std::string(bytes.substr(end, next - end))});
    start = next;
  }
  return lines;
}

// The name of a section header line "[name]", or nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimBlanks(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(1, close - 1);
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> keyName(std::string_view line) {
  const std::string_view trimmed = trimBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return trimBlanks(line.substr(0, equals));
}

struct Location {
  std::optional<std::size_t> section;  // index of the first header of the section
  std::optional<std::size_t> key;      // index of the first line of the key in it
  std::size_t insertAt = 0;            // where a missing key goes: after the section's last line
};

Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location where;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = sectionName(lines[i].content)) {
      if (where.section) break;
      if (sameName(*name, section)) where.section = i, where.insertAt = i + 1;
      continue;
    }
    if (!where.section) continue;
    if (!trimBlanks(lines[i].content).empty()) where.insertAt = i + 1;
    const auto name = keyName(lines[i].content);
    if (name && sameName(*name, key)) {
      where.key = i;
      break;
    }
  }
  return where;
}

}  // namespace

std::string ProfileFile::read(std::string_view section, std::string_view key) const {
  const auto bytes = files_.readBytes(path_);
  if (!bytes) return {};
  const std::vector<Line> lines = splitLines(*bytes);
  const Location where = locate(lines, section, key);
  if (!where.key) return {};
  const std::string& line = lines[*where.key].content;
  std::string_view value = trimBlanks(std::string_view(line).substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, kMaxValueLength));
}

bool ProfileFile::hasSection(std::string_view section) const {
  const auto bytes = files_.readBytes(path_);
  if (!bytes) return false;
  const std::vector<Line> lines = splitLines(*bytes);
  return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
    const auto name = sectionName(line.content);
    return name && sameName(*name, section);
  });
}

FileStatus ProfileFile::write(std::string_view section, std::string_view key,
                              std::string_view value) {
  const FileContent content = files_.readFile(path_);
  if (content.state == FileContent::State::Unreadable) {
    return FileStatus::failure("the file could not be read (" + content.reason +
                               "), so it is not written");
  }
  std::vector<Line> lines = splitLines(content.bytes);
  // A line break inside a value would start a line of its own in the file.
  std::string safeValue(value);
  for (char& c : safeValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // Every line ends with a terminator once the file is rewritten, so a new line never joins the
  // last one.
  if (!lines.empty() && lines.back().terminator.empty()) lines.back().terminator = "\r\n";
  Line entry{std::string(key) + "=" + safeValue, "\r\n"};
  const Location where = locate(lines, section, key);
  if (where.key) {
    lines[*where.key].content = entry.content;
  } else if (where.section) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where.insertAt), entry);
  } else {
    lines.push_back({"[" + std::string(section) + "]", "\r\n"});
    lines.push_back(entry);
  }
  std::string bytes;
  for (const Line& line : lines) bytes += line.content + line.terminator;
  return files_.writeFile(path_, bytes);
}

}  // namespace core
