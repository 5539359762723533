#pragma once

#include <cstdint>

namespace editor {

// The drawing surface's picture: 410 x 422 pixels, x to the right, y downward.
inline constexpr int kSurfaceWidth = 410;
inline constexpr int kSurfaceHeight = 422;
// Red and blue strokes are drawn with solid pens of this width and rounded ends.
inline constexpr int kStrokeWidth = 5;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBackground{255, 255, 36};
inline constexpr Rgb kCaptureInk{255, 0, 0};
inline constexpr Rgb kRedrawInk{0, 0, 255};

// A pixel as the line drawing takes it: signed 16-bit column and row.
struct Pixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Pixel&) const = default;
};

// The picture that capture and redraw draw into; the window backs it with an image.
class Surface {
 public:
  virtual ~Surface() = default;
  // A stroke of kStrokeWidth with rounded ends; parts outside the picture are clipped.
  virtual void drawStroke(Pixel from, Pixel to, Rgb colour) = 0;
  // Fills the whole picture with one colour.
  virtual void fill(Rgb colour) = 0;
  // Asks for the picture to be copied onto the screen after the current event.
  virtual void scheduleRepaint() = 0;
};

}  // namespace editor
