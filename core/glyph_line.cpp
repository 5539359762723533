/*
 * Walks a glyph line bar by bar to pick out one command, and asks matchMask whether the line holds
 * a glyph.
 */
#include "core/glyph_line.h"

#include "core/match_mask.h"

namespace core {

std::string glyphCommand(std::string_view line, std::size_t k) {
  if (line.find('|') == std::string_view::npos) return {};
  std::size_t from = 0;
  for (std::size_t i = 0; i < k && from < line.size(); ++i) {
    const std::size_t bar = line.find('|', from);
    // With no bar left, from becomes line.size(): "A|B" with k = 2 gives an empty command.
    from = bar == std::string_view::npos ? line.size() : bar + 1;
  }
  const std::string_view rest = line.substr(from);
  return std::string(rest.substr(0, rest.find('|')));
}

bool isDefinedGlyph(std::string_view line) { return matchMask(line, "*G*|", true); }

}  // namespace core
