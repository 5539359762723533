#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// The table of a font file, or nothing when the path is not an existing regular file or cannot
// be read.
std::optional<GlyphTable> readFontFile(const std::filesystem::path& path);

// Writes the table's text to path atomically; false when it could not be written (the old file,
// if any, is then untouched).
bool writeFontFile(const std::filesystem::path& path, const GlyphTable& table);

// Command k of a glyph line: empty when the line has no "|"; else the piece after k
// "|"-terminated pieces. The walk ends at the first empty command.
std::string glyphCommand(std::string_view line, std::size_t k);

// A line that holds a defined glyph: it matches "*G*|" without regard to case.
bool isDefinedGlyph(std::string_view line);

// Everything after the last "." of the whole path ("" when there is none).
std::string fileExtension(std::string_view path);

// A font file name is accepted only when its extension is exactly "shom".
bool isAcceptedFontName(std::string_view path);

}  // namespace core
