#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_table.h"
#include "layout/preview_painter.h"

namespace editor {

// One stroke segment of the sample, in the writer's preview pixels (one unit per pixel, row 0
// at the top of the canvas).
struct SampleSegment {
  layout::Pixel from;
  layout::Pixel to;
  bool operator==(const SampleSegment&) const = default;
};

// The writer's canvas at its first settings: what the sample is laid out on.
inline constexpr int kSampleCanvasWidth = 300;
inline constexpr int kSampleCanvasHeight = 400;

// Lays out text (Windows-1251 bytes) with font exactly as penscribe lays out a text on its
// first canvas, by the line layout and preview the writer uses at its first settings (font size
// 1, line interval 20, right-hand field 35, canvas 300 x 400): a character that comes too near
// the right edge starts the next line; what does not fit on the canvas is left out.
std::vector<SampleSegment> layOutSample(const core::GlyphTable& font, std::string_view text);

}  // namespace editor
