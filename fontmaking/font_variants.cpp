/*
 * Fills the lines of a glyph table that lie after the base glyphs, either with drawings derived
 * from those glyphs or with lines copied from another table. Both functions work on a grown copy
 * of the lines and build a new table from it, so the table passed in stays as it was.
 */
#include "fontmaking/font_variants.h"

#include "core/glyph_line.h"
#include "fontmaking/variant_derivation.h"
#include "hand/glyph_variants.h"

namespace fontmaking {
namespace {

// Only ever lengthens: a table that already has more lines than count keeps them all.
std::vector<std::string> grown(const core::GlyphTable& table, std::size_t count) {
  std::vector<std::string> lines = table.lines();
  if (lines.size() < count) lines.resize(count);
  return lines;
}

}  // namespace

core::GlyphTable withDerivedVariants(const core::GlyphTable& table,
                                     const VariantDerivation& derivation) {
  if (derivation.count <= 0) return table;
  // The first line of the variant after the last one wanted is also the number of lines needed:
  // for count 3 it is variantLine(0, 5) = 1024.
  std::vector<std::string> lines =
      grown(table, static_cast<std::size_t>(hand::variantLine(0, derivation.count + 2)));
  for (const int code : derivation.codes) {
    const std::string line = table.line(code);
    if (!core::isDefinedGlyph(line)) continue;
    for (int variant = 2; variant <= derivation.count + 1; ++variant) {
      // Depends on code and variant alone, so the order of the codes does not change a drawing.
      // 'A' (65) as variant 2 gives 65 * 64 + 2 = 4162; numbers of different codes stay apart
      // while variant is below 64.
      const auto number =
          static_cast<std::uint64_t>(code) * 64 + static_cast<std::uint64_t>(variant);
      std::string derived = deriveVariant(line, derivation.seed, number, derivation.amount);
      std::string& place = lines[static_cast<std::size_t>(hand::variantLine(code, variant))];
      if (!derived.empty() && place.empty()) place = std::move(derived);
    }
  }
  return core::GlyphTable(std::move(lines));
}

core::GlyphTable withCopiedVariants(const core::GlyphTable& table, const core::GlyphTable& drawn) {
  std::vector<std::string> lines = grown(table, drawn.lineCount());
  for (std::size_t index = hand::kCodesPerVariant; index < drawn.lineCount(); ++index) {
    if (!drawn.lines()[index].empty()) lines[index] = drawn.lines()[index];
  }
  return core::GlyphTable(std::move(lines));
}

}  // namespace fontmaking
