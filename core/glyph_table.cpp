/*
 * Turns the bytes of a font file into a table of lines, gives bounds-checked access to them, and
 * joins them again with CR LF. Line ends are normalised on the way: "a\rb" comes back as
 * "a\r\nb\r\n".
 */
#include "core/glyph_table.h"

namespace core {

GlyphTable GlyphTable::fromBytes(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // After a final terminator start equals bytes.size(), so no empty line is added.
  while (start < bytes.size()) {
    const std::size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, cr - start));
    start = cr + 1;
    // Skips one LF only directly after a CR: "a\r\r\n" gives "a" and an empty line.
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
  // The 2 is for CR LF, so the appends below stay within the reserved room.
  for (const std::string& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace core
