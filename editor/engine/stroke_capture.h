#pragma once

#include <cstdint>
#include <string>

#include "editor/engine/field_grid.h"
#include "editor/engine/field_mapping.h"
#include "editor/engine/surface.h"

namespace editor {

// The key flags reported with a mouse message, as bits.
enum KeyFlag : unsigned {
  kLeftButton = 0x01,
  kRightButton = 0x02,
  kShiftKey = 0x04,
  kControlKey = 0x08,
  kMiddleButton = 0x10,
  kAltKey = 0x20,
  kSpaceKey = 0x40,  // held on the field: a drag pans
};

enum class MouseButton { Left, Right, Middle };

enum class StrokeMode { Track, Draw };

class CaptureListener {
 public:
  virtual ~CaptureListener() = default;
  // One command of the user's drawing ("G0 X.. Y.. Z4", "G1 Z0", "G1 X.. Y..", "G0 Z4").
  virtual void commandDrawn(const std::string& command) = 0;
};

// Turns mouse press, move and release on the surface into glyph commands and red strokes.
// The mouse position becomes glyph units through the field's mapping, on the grid when snapping
// (Shift bypasses it); the red strokes go where those units lie. The state lives as long as the
// field and is never reset.
class StrokeCapture {
 public:
  StrokeCapture(Surface& surface, CaptureListener& listener, const FieldMapping& mapping,
                const FieldGrid& grid);

  // Delivers the travel and pen-lowering commands, decides the step for the button and leaves
  // a red dot at the end point (without asking for a repaint).
  void press(MouseButton button, int x, int y, unsigned keyFlags);
  // Draws or tracks according to the key flags of the previous mouse message.
  void move(int x, int y, unsigned keyFlags);
  // Delivers the pen-raising command.
  void release(int x, int y, unsigned keyFlags);

  StrokeMode strokeMode() const { return strokeMode_; }
  Pixel startPoint() const { return startPoint_; }
  Pixel endPoint() const { return endPoint_; }

 private:
  void record(int x, int y, unsigned keyFlags);
  void decideStep(int code);
  void deliverAtMouse(const char* commandTemplate);

  // Constant after construction.
  Surface& surface_;
  CaptureListener& listener_;
  const FieldMapping& mapping_;
  const FieldGrid& grid_;
  // The mouse record: the last mouse message the surface received, as the glyph point it gives
  // and the pixel where that point lies.
  double mouseX_ = 0;
  double mouseY_ = 0;
  Pixel mouse_;
  unsigned keyFlags_ = 0;
  // Capture state.
  Pixel startPoint_;
  Pixel endPoint_;
  StrokeMode strokeMode_ = StrokeMode::Track;
};

}  // namespace editor
