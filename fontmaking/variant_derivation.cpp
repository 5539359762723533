/*
 * Rewrites a glyph line command by command, replacing the numbers of its X and Y words with
 * displaced ones and copying the other text through. One variation object, built from the seed and
 * number, serves the whole line, and the current point is carried between commands so that a
 * command naming one axis is still displaced from its full position. A coordinate that cannot be
 * read drops the whole result.
 */
#include "fontmaking/variant_derivation.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "hand/variation.h"

namespace fontmaking {
namespace {

constexpr std::uint64_t kDerivationKind = 4;

// The number of a coordinate word "X12.5" or "y-3": the letter, then a plain decimal.
std::optional<double> plainNumber(std::string_view word) {
  // The word must not be empty, or substr would throw; the caller tests that first. A lone "X"
  // gives no number.
  const std::string_view number = word.substr(1);
  if (number.empty() || number.find_first_not_of("-.0123456789") != std::string_view::npos ||
      number.find('-', 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return core::parseReal(number);
}

std::string twoDecimals(double value) {
  // 4.567 becomes 457 / 100 = 4.57, and -0.003 rounds to a negative zero that the sum turns into
  // 0.
  return core::formatReal(std::round(value * 100) / 100 + 0.0);  // + 0.0: no "-0"
}

char upper(char letter) { return letter == 'x' ? 'X' : letter == 'y' ? 'Y' : letter; }

}  // namespace

std::string deriveVariant(std::string_view line, std::uint64_t seed, std::uint64_t number,
                          double amount) {
  hand::HandAmounts amounts;
  for (const hand::Aspect aspect :
       {hand::Aspect::Size, hand::Aspect::Slant, hand::Aspect::Rotation, hand::Aspect::Wobble}) {
    amounts.own[static_cast<std::size_t>(aspect)] = amount;
  }
  hand::RandomStream random(seed, kDerivationKind, number);
  hand::GlyphVariation variation(amounts, random);
  std::string derived;
  hand::Point point;  // the point as the reader carries it from command to command
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find('|', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view command = line.substr(start, end - start);
    // The words of the command, and where its coordinates lie among them.
    std::vector<std::string_view> words;
    // Runs up to and including the size, so "G1 " yields "G1" and an empty word, and the space is
    // written back.
    for (std::size_t at = 0; at <= command.size();) {
      std::size_t space = command.find(' ', at);
      if (space == std::string_view::npos) space = command.size();
      words.push_back(command.substr(at, space - at));
      at = space + 1;
    }
    bool moves = false;
    for (const std::string_view word : words) {
      if (word.empty() || (upper(word[0]) != 'X' && upper(word[0]) != 'Y')) {
        // An X or Y behind another letter, as in "AX1", refuses the line.
        if (word.find_first_of("XYxy") != std::string_view::npos) return {};
        continue;
      }
      const auto value = plainNumber(word);
      if (!value) return {};
      (upper(word[0]) == 'X' ? point.x : point.y) = *value;
      moves = true;
    }
    hand::Point moved = point;
    if (moves) {
      // Takes the source point, not the moved one, so displacements do not add up along the line.
      const hand::Point shift = variation.displacement(point);
      moved = {point.x + shift.x, point.y + shift.y};
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) derived += ' ';
      const std::string_view word = words[i];
      if (!word.empty() && upper(word[0]) == 'X') {
        derived += word[0] + twoDecimals(moved.x);
      } else if (!word.empty() && upper(word[0]) == 'Y') {
        derived += word[0] + twoDecimals(moved.y);
      } else {
        derived += word;
      }
    }
    if (end < line.size()) derived += '|';
    // After a final bar this equals the line's size and the loop ends without an extra empty
    // command.
    start = end + 1;
  }
  return derived;
}

}  // namespace fontmaking
