#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/glyph_table.h"
#include "layout/preview_painter.h"
#include "writer/engine/settings/hand_settings.h"

namespace writer {

// The canvas a sample is written on, in layout units (one per preview pixel).
inline constexpr int kSampleWidth = 900;
inline constexpr int kSampleHeight = 60;

// What the hand's settings draw: text written with font at font size 2 on one line of a canvas
// kSampleWidth by kSampleHeight, with the hand's texts and seed, by a run of the writer itself
// (its layout, hand, variants, output lines and preview); the segments its preview draws.
std::vector<std::pair<layout::Pixel, layout::Pixel>> drawHandSample(const core::GlyphTable& font,
                                                                    const HandTexts& hand,
                                                                    std::uint64_t seed,
                                                                    std::string_view text);

}  // namespace writer
