#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph_table.h"

namespace fontmaking {

// How a font's variants are derived: `count` further drawings (variants 2 to count + 1) of each
// code listed, moved at `amount` (0 to 1) with the numbers of `seed`.
struct VariantDerivation {
  std::vector<int> codes;
  int count = 0;
  double amount = 0.5;
  std::uint64_t seed = 1;
};

// The table with the derived variants in the lines past 255 (line 256 * k + n holds variant
// k + 1 of code n), grown to hold them; a code without a glyph gets none. A line past 255 that
// holds something already (a variant drawn in the editor) is kept.
core::GlyphTable withDerivedVariants(const core::GlyphTable& table,
                                     const VariantDerivation& derivation);

// The table with every non-empty line past 255 of `drawn` (variants drawn in the editor) in
// the same place, grown to hold them.
core::GlyphTable withCopiedVariants(const core::GlyphTable& table, const core::GlyphTable& drawn);

}  // namespace fontmaking
