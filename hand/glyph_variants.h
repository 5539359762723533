#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "core/parsed_glyph.h"
#include "hand/hand.h"

namespace hand {

// Line 256 * k + n of a font holds variant k + 1 of character code n (k >= 1); variant 1 is
// line n itself. An empty line means no such variant.
inline constexpr int kCodesPerVariant = 256;
inline int variantLine(int code, int variant) { return (variant - 1) * kCodesPerVariant + code; }

// A variant line that is not drawn: the reason, for the user.
struct DamagedVariant {
  int line = 0;
  int code = 0;
  int variant = 0;  // 2 or more
  std::string reason;
};

// Why a non-empty variant line cannot be drawn whole, or empty when it can: it must be a
// defined glyph ("*G*|", as the editor lists glyphs) whose walk reaches its end (no empty
// command before its last one, which would end the walk half-way).
std::string variantLineProblem(std::string_view line);

// The drawings a font holds of each character: the lines to choose from, and the variant lines
// left out as damaged.
class GlyphVariants {
 public:
  explicit GlyphVariants(const core::GlyphTable& table);

  // The lines that draw code (0..255), variant 1 first: the non-empty ones of its variants that
  // are not damaged; just code's own line when there is none.
  std::span<const int> linesOf(int code) const;
  const std::vector<DamagedVariant>& damaged() const { return damaged_; }

 private:
  std::vector<std::vector<int>> lines_;  // by code
  std::vector<DamagedVariant> damaged_;
};

// A glyph's structure (the number of commands, their pen words and which fields they hold, in
// order) and the points it draws, for blending two variants point by point.
struct GlyphShape {
  std::uint64_t structure = 0;  // equal for glyphs of the same structure (a hash of it)
  std::shared_ptr<const BlendPoints> points;
};
GlyphShape shapeOf(const core::ParsedGlyph& glyph);

}  // namespace hand
