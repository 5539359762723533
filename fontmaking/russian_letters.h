#pragma once

#include <vector>

#include "fontmaking/glyph_set.h"

namespace fontmaking {

// Windows-1251 codes of the letters composed below and of the glyphs they are built from.
namespace cp1251code {
constexpr int kPeriod = 46;
constexpr int kCapitalIo = 168;      // Ё
constexpr int kSmallIo = 184;        // ё
constexpr int kCapitalShortI = 201;  // Й
constexpr int kSmallShortI = 233;    // й
constexpr int kCapitalI = 200;       // И
constexpr int kSmallI = 232;         // и
constexpr int kCapitalIe = 197;      // Е
constexpr int kSmallIe = 229;        // е
constexpr int kCapitalE = 221;       // Э
constexpr int kSmallE = 253;         // э
constexpr int kCapitalEs = 209;      // С
constexpr int kSmallEs = 241;        // с
}  // namespace cp1251code

// Composes the Russian letters that Hershey's Cyrillic alphabet lacks from the set's own
// strokes, each only when its code is still empty and the glyphs it needs are there:
// Ё and ё are Е and е with two copies of the period above them; Й is И with the breve of й (the
// strokes й has beyond и) raised from the small-letter to the capital height; э is Э shrunk in
// the proportions of с to С. Returns the codes composed.
std::vector<int> composeRussianLetters(GlyphSet& set);

}  // namespace fontmaking
