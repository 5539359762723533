/*
 * Reads a file and sorts it into three outcomes: a refusal with a message, a font, or a font with
 * a doubt the caller must put to the user. The checks run from the cheapest fact to the finest:
 * the read state, NUL bytes, the number of lines, and last whether a line holds a glyph. Nothing
 * is asked or shown here.
 */
#include "editor/engine/font_opening.h"

#include <algorithm>

#include "core/glyph_line.h"

namespace editor {
namespace {

// The path goes into the text as it is: a path is never a template.
OpenRefusal refusal(const std::filesystem::path& path, const std::string& russian,
                    const std::string& english) {
  // The path appears twice, once under each language.
  return {russian + ":\r\n" + path.string() + "\r\n" + english + ":\r\n" + path.string()};
}

OpenRefusal notAFont(const std::filesystem::path& path, const std::string& russianReason,
                     const std::string& englishReason) {
  return refusal(path, "Это не файл шрифта (" + russianReason + ")",
                 "This is not a font file (" + englishReason + ")");
}

}  // namespace

std::variant<FontToOpen, OpenRefusal> openFontForEditing(const core::FileSystem& files,
                                                         const std::filesystem::path& path) {
  const core::FileContent content = files.readFile(path);
  if (content.state == core::FileContent::State::Missing) {
    return refusal(path, "Файл не найден", "File not found");
  }
  if (content.state == core::FileContent::State::Unreadable) {
    return refusal(path, "Файл не удаётся прочитать", "The file cannot be read");
  }
  const std::string* bytes = &content.bytes;
  if (bytes->find('\0') != std::string::npos) {
    return notAFont(path, "в нём нулевые байты", "it holds NUL bytes");
  }
  core::GlyphTable table = core::GlyphTable::fromBytes(*bytes);
  if (table.lineCount() == 0) return notAFont(path, "он пуст", "it is empty");
  // The table has at least one line by now, so begin() + 1 below is within range.
  const auto& lines = table.lines();
  const bool textBeyondTheName = std::any_of(lines.begin() + 1, lines.end(),
                                             [](const std::string& line) { return !line.empty(); });
  const bool anyGlyph = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return core::isDefinedGlyph(line);
  });
  // Both scans must be finished before this move, because lines refers into table.
  FontToOpen font{std::move(table), std::nullopt};
  // "My font" followed by empty lines raises no doubt, since only the first line has text. "Dear
  // diary," followed by "today" does.
  if (textBeyondTheName && !anyGlyph) {
    font.doubt = "Ни одна строка этого файла не содержит глифа:\r\n" + path.string() +
                 "\r\nОткрыть его как шрифт?\r\n"
                 "No line of this file holds a glyph:\r\n" +
                 path.string() + "\r\nOpen it as a font?";
  }
  return font;
}

}  // namespace editor
