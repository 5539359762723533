#include "core/glyph_table.h"

#include "core/file_io.h"
#include "core/text_rules.h"

namespace core {

GlyphTable GlyphTable::fromBytes(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, cr - start));
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return GlyphTable(std::move(lines));
}

std::string GlyphTable::line(std::int64_t index) const {
  if (index < 0 || static_cast<std::uint64_t>(index) >= lines_.size()) return {};
  return lines_[static_cast<std::size_t>(index)];
}

bool GlyphTable::replaceLine(std::int64_t index, std::string text) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= lines_.size()) return false;
  lines_[static_cast<std::size_t>(index)] = std::move(text);
  return true;
}

std::string GlyphTable::text() const {
  std::size_t size = 0;
  for (const std::string& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<GlyphTable> readFontFile(const std::filesystem::path& path) {
  const auto bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  return GlyphTable::fromBytes(*bytes);
}

bool writeFontFile(const std::filesystem::path& path, const GlyphTable& table) {
  return writeFileAtomically(path, table.text());
}

std::string glyphCommand(std::string_view line, std::size_t k) {
  if (line.find('|') == std::string_view::npos) return {};
  std::size_t from = 0;
  for (std::size_t i = 0; i < k && from < line.size(); ++i) {
    const std::size_t bar = line.find('|', from);
    from = bar == std::string_view::npos ? line.size() : bar + 1;
  }
  const std::string_view rest = line.substr(from);
  return std::string(rest.substr(0, rest.find('|')));
}

bool isDefinedGlyph(std::string_view line) { return matchMask(line, "*G*|", true); }

std::string fileExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

bool isAcceptedFontName(std::string_view path) { return fileExtension(path) == "shom"; }

}  // namespace core
