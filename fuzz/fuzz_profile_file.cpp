// The profile (settings) file reader on any file content: values are short, single-line and
// trimmed; a write reads back as written and leaves the value of every other key of the file as
// it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "core/profile_file.h"
#include "fuzz/fuzz_support.h"
#include "testing/memory_file_system.h"

namespace {

using Entry = std::pair<std::string, std::string>;  // section, key

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool sameName(std::string_view a, std::string_view b) {
  return core::cp1251::toLower(trimBlanks(a)) == core::cp1251::toLower(trimBlanks(b));
}

// Every "[section]" and "key=" the file seems to hold, plus the writer's own keys: whatever the
// reader makes of them, a write elsewhere must not change it.
std::vector<Entry> entriesOf(std::string_view bytes) {
  std::vector<Entry> entries;
  for (const char* key :
       {"sh", "ms-int", "otstup", "x", "y", "kod-opus", "kod-pod", "flag avto sohr"}) {
    entries.emplace_back("params", key);
  }
  std::string section;
  while (!bytes.empty() && entries.size() < 64) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = trimBlanks(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
      section = std::string(line.substr(1, line.find(']') - 1));
    } else if (line.find('=') != std::string_view::npos) {
      entries.emplace_back(section, std::string(line.substr(0, line.find('='))));
    }
  }
  return entries;
}

// What reading gives after writing value: line breaks became spaces, blanks around it and one
// pair of quotes are gone, at most 2047 characters.
std::string expectedReadBack(std::string_view written) {
  std::string value(written);
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string_view v = trimBlanks(value);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v.substr(0, 2047));
}

void checkValue(const std::string& value) {
  fuzz::check(value.size() <= 2047, "a value has at most 2047 characters", value);
  fuzz::check(value.find('\n') == std::string::npos, "a value is one line", value);
}

void checkWrite(core::ProfileFile& profile, const std::vector<Entry>& entries,
                const std::string& section, const std::string& key, std::string_view value) {
  std::vector<std::string> before;
  for (const auto& [s, k] : entries) before.push_back(profile.read(s, k));
  fuzz::check(profile.write(section, key, value).ok(), "the write succeeds");
  fuzz::check(profile.read(section, key) == expectedReadBack(value), "the value reads back", value);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [s, k] = entries[i];
    if (sameName(s, section) && sameName(k, key)) continue;
    fuzz::check(profile.read(s, k) == before[i], "other keys keep their values", k);
  }
}

}  // namespace

// The input is the file content; its last piece after 0x1f, if any, is a value to write.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::pieces(fuzz::asText(data, size), 2);
  const std::string_view content = parts[0];
  const std::filesystem::path path = "/w/pysk.ini";
  testing_support::MemoryFileSystem files;
  files.addFile(path, std::string(content));

  core::ProfileFile profile(files, path);
  const std::vector<Entry> entries = entriesOf(content);
  for (const auto& [section, key] : entries) checkValue(profile.read(section, key));

  checkWrite(profile, entries, "params", "sh", "12.5");
  if (parts.size() > 1) checkWrite(profile, entries, "params", "kod-pod", parts[1]);
  return 0;
}
