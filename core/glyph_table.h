#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// The lines of one font file; line n is the glyph code of character code n.
class GlyphTable {
 public:
  GlyphTable() = default;
  explicit GlyphTable(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Splits file bytes into lines: a CR (with a directly following LF) ends a line, a lone LF is
  // an ordinary character, a NUL ends the content; a final terminator adds no empty line.
  static GlyphTable fromBytes(std::string_view bytes);

  std::size_t lineCount() const { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Line index, or the empty string when index is negative or not below the line count.
  std::string line(std::int64_t index) const;
  // Replaces an existing line; false (and nothing changes) when index is outside the table.
  bool replaceLine(std::int64_t index, std::string text);

  // Every line followed by CR LF; an empty table gives the empty text.
  std::string text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace core
