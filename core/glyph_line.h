#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Command k of a glyph line: empty when the line has no "|"; else the piece after k
// "|"-terminated pieces. The walk ends at the first empty command.
std::string glyphCommand(std::string_view line, std::size_t k);

// A line that holds a defined glyph: it matches "*G*|" without regard to case.
bool isDefinedGlyph(std::string_view line);

}  // namespace core
