#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fontmaking {

// A further drawing of a glyph line, as a font's variant: every X and Y number of the line moved
// as the hand moves the points of a letter (size, slant, rotation and wobble, at amount; no
// shift), rounded to two decimals. The commands, their words and their order stay, so the
// variant blends with the line and with every other variant derived from it. The same line, seed
// and number give the same variant. Empty when the line holds a coordinate word that is not a
// plain letter and number ("XY5", "X1e1"), whose number could not be written back in its place.
std::string deriveVariant(std::string_view line, std::uint64_t seed, std::uint64_t number,
                          double amount);

}  // namespace fontmaking
