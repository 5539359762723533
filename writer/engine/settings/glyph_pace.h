#pragma once

namespace writer {

// How a glyph's commands are walked: one per millisecond, so that the window shows the glyph
// being drawn at the machine's pace, or all of them at one tick, for a run nobody watches. The
// lines written are the same.
enum class GlyphPace { OneCommandPerMillisecond, WholeGlyphAtOnce };

}  // namespace writer
