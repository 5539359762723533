/*
 * Sorts a font's lines by the character they draw and reduces a glyph to what blending needs. The
 * GlyphVariants constructor runs variantLineProblem on each non-empty line past a character's own,
 * and either lists the line for linesOf or records it as damaged. Separately, shapeOf splits a
 * parsed glyph into a structure hash and its points.
 */
#include "hand/glyph_variants.h"

#include <limits>

#include "core/glyph_line.h"
#include "hand/random_stream.h"

namespace hand {

std::string variantLineProblem(std::string_view line) {
  if (line.empty()) return {};
  if (!core::isDefinedGlyph(line)) {
    return line.back() == '|' ? "it holds no G command" : "it does not end with \"|\" (cut short?)";
  }
  if (line.front() == '|' || line.find("||") != std::string_view::npos) {
    return "an empty command (\"||\") would end it half-way";
  }
  return {};
}

GlyphVariants::GlyphVariants(const core::GlyphTable& table) : lines_(kCodesPerVariant) {
  const auto count = static_cast<int>(table.lineCount());
  for (int code = 0; code < kCodesPerVariant; ++code) {
    std::vector<int>& lines = lines_[static_cast<std::size_t>(code)];
    for (int variant = 1;; ++variant) {
      const int index = variantLine(code, variant);
      // Indexes grow by 256 per variant: with 1024 lines, code 65 tries 65, 321, 577 and 833, then
      // stops at 1089.
      if (index >= count) break;
      const std::string& line = table.lines()[static_cast<std::size_t>(index)];
      if (line.empty()) continue;
      if (variant > 1) {
        if (std::string reason = variantLineProblem(line); !reason.empty()) {
          damaged_.push_back({index, code, variant, std::move(reason)});
          continue;
        }
      }
      lines.push_back(index);
    }
    // Keeps every list non-empty, so a caller may take the first element of linesOf unasked.
    if (lines.empty()) lines.push_back(code);
  }
}

std::span<const int> GlyphVariants::linesOf(int code) const {
  return lines_[static_cast<std::size_t>(code)];
}

GlyphShape shapeOf(const core::ParsedGlyph& glyph) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  auto points = std::make_shared<BlendPoints>();
  std::uint64_t structure = glyph.commands().size();
  const auto add = [&structure](std::uint64_t value) {
    // Mixing the running value before each addition makes the order of commands and fields count.
    structure = RandomStream::mix(structure ^ value) + value;
  };
  for (const core::ParsedCommand& command : glyph.commands()) {
    // Flags fill bits 0 to 4 and the field count starts at bit 5, so they cannot overlap. Equal
    // structures therefore yield equally many points, which lets two glyphs be paired by index.
    add(std::uint64_t{command.hasFields} | std::uint64_t{command.raisesPen} << 1 |
        std::uint64_t{command.lowersPen} << 2 | std::uint64_t{command.hasPenDownWord} << 3 |
        std::uint64_t{command.hasCoordinate} << 4 | command.fields.size() << 5);
    Point point{kNone, kNone};
    for (const core::ParsedField& field : command.fields) {
      add(std::uint64_t{field.x} | std::uint64_t{field.y} << 1 | std::uint64_t{field.g} << 2 |
          std::uint64_t{field.z0} << 3 | std::uint64_t{field.z4} << 4);
      if (field.x) point.x = field.xValue;
      if (field.y) point.y = field.yValue;
    }
    // The writer moves the pen only for a command with a space, and places a point only for one
    // that sets a coordinate.
    if (command.hasFields && command.hasCoordinate) points->push_back(point);
  }
  return {structure, std::move(points)};
}

}  // namespace hand
