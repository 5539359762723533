// The font file reader and the command walk: any bytes load, the text form writes every line
// with CR LF, and the walk over each line yields the "|"-terminated pieces up to the first empty
// one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_name.h"
#include "core/glyph_line.h"
#include "core/glyph_table.h"
#include "fuzz/fuzz_support.h"

namespace {

bool isBreakAt(std::string_view text, std::size_t i) {
  return text[i] == '\r' || (text[i] == '\n' && i > 0 && text[i - 1] == '\r');
}

// The file as the editor would write it back: the content up to the first NUL with every line
// terminator (CR LF or a lone CR) written as CR LF, and one after the last line.
std::string expectedText(std::string_view bytes) {
  const std::string_view content = bytes.substr(0, bytes.find('\0'));
  std::string text;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r') {
      text += "\r\n";
      if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      text += content[i];
    }
  }
  if (!content.empty() && !isBreakAt(content, content.size() - 1)) text += "\r\n";
  return text;
}

// The walk of one line, cut independently of glyphCommand: every "|" ends a command, the text
// after the last "|" is one more, and an empty command ends the walk.
std::vector<std::string> expectedWalk(std::string_view line) {
  std::vector<std::string> commands;
  if (line.find('|') == std::string_view::npos) return commands;
  std::string current;
  for (char c : line) {
    if (c != '|') {
      current += c;
      continue;
    }
    if (current.empty()) return commands;
    commands.push_back(current);
    current.clear();
  }
  if (!current.empty()) commands.push_back(current);
  return commands;
}

bool containsLetterG(std::string_view line) {
  return line.find('g') != std::string_view::npos || line.find('G') != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const core::GlyphTable table = core::GlyphTable::fromBytes(bytes);

  const std::string text = table.text();
  fuzz::check(text == expectedText(bytes), "text form is the content with CR LF terminators");
  fuzz::check(core::GlyphTable::fromBytes(text).lines() == table.lines(),
              "reading the text form gives the same lines");
  fuzz::check(
      table.line(-1).empty() && table.line(static_cast<std::int64_t>(table.lineCount())).empty(),
      "lookups outside the table give the empty line");

  for (std::size_t index = 0; index < table.lineCount(); ++index) {
    const std::string& line = table.lines()[index];
    fuzz::check(line.find('\r') == std::string::npos && line.find('\0') == std::string::npos,
                "a line holds no CR and no NUL", line);
    fuzz::check(table.line(static_cast<std::int64_t>(index)) == line, "lookup gives the line");

    const std::vector<std::string> walk = expectedWalk(line);
    for (std::size_t k = 0; k < walk.size(); ++k) {
      fuzz::check(core::glyphCommand(line, k) == walk[k], "command k of the walk", line);
    }
    fuzz::check(core::glyphCommand(line, walk.size()).empty(),
                "the walk ends with an empty command", line);
    fuzz::check(core::glyphCommand(line, line.size() + 1).empty(),
                "commands past the end of the line are empty", line);

    const bool defined = !line.empty() && line.back() == '|' && containsLetterG(line);
    fuzz::check(core::isDefinedGlyph(line) == defined, "a defined glyph matches *G*|", line);
  }

  // The same bytes taken as a dropped file's path.
  const std::size_t dot = bytes.rfind('.');
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : bytes.substr(dot + 1);
  fuzz::check(core::fileExtension(bytes) == extension, "extension after the last dot");
  fuzz::check(core::isAcceptedFontName(bytes) == (extension == "shom"),
              "only the extension shom is accepted");
  return 0;
}
