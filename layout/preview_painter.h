#pragma once

#include <cstdint>

namespace layout {

// A pixel of the preview surface (one layout unit per pixel, row 0 at the top).
struct Pixel {
  std::int16_t column = 0;
  std::int16_t row = 0;
  bool operator==(const Pixel&) const = default;
};

// The picture behind the preview: the window draws into a QImage, tests record the calls.
class PreviewPainter {
 public:
  virtual ~PreviewPainter() = default;
  // A 1-pixel blue segment; its last pixel is not set, a segment of one pixel sets none.
  virtual void drawSegment(Pixel from, Pixel to) = 0;
  // Fills the whole picture with the background colour.
  virtual void fillBackground() = 0;
  // Asks for the surface to be repainted from the picture (later, once per event).
  virtual void requestRepaint() = 0;
  // False for a run without a picture (the batch): the pen's moves are not even mapped to
  // pixels then.
  virtual bool showsStrokes() const { return true; }
};

}  // namespace layout
