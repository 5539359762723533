/*
 * Turns mouse messages into glyph commands and red strokes. A message is first recorded as a
 * snapped glyph point with its pixel; then, for a press or a move, a code taken from the button or
 * key flags picks tracking or drawing. Points, flags and mode carry over between messages, so
 * their order matters.
 */
#include "editor/engine/stroke_capture.h"

#include "core/fill_template.h"
#include "core/value.h"

namespace editor {
namespace {

constexpr const char* kTravelCommand = "G0 X%1 Y%2 Z4";
constexpr const char* kLowerCommand = "G1 Z0";
constexpr const char* kDrawCommand = "G1 X%1 Y%2";
constexpr const char* kRaiseCommand = "G0 Z4";

// Codes 1 and 2 match neither constant, so decideStep keeps the previous mode: a right press just
// after a left stroke still draws.
constexpr int kTrackCode = -1;
constexpr int kLeftCode = 0;

int pressCode(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return 0;
    case MouseButton::Right:
      return 1;
    case MouseButton::Middle:
      return 2;
  }
  return kTrackCode;
}

// Exactly one button and nothing else gives its code; anything else tracks. Shift only lets
// the point off the grid.
int moveCode(unsigned keyFlags) {
  switch (keyFlags & ~unsigned{kShiftKey}) {
    case kLeftButton:
      return 0;
    case kRightButton:
      return 1;
    case kMiddleButton:
      return 2;
    default:
      return kTrackCode;
  }
}

}  // namespace

StrokeCapture::StrokeCapture(Surface& surface, CaptureListener& listener,
                             const FieldMapping& mapping, const FieldGrid& grid)
    : surface_(surface), listener_(listener), mapping_(mapping), grid_(grid) {}

void StrokeCapture::press(MouseButton button, int x, int y, unsigned keyFlags) {
  record(x, y, keyFlags);
  deliverAtMouse(kTravelCommand);
  listener_.commandDrawn(kLowerCommand);
  decideStep(pressCode(button));
  // If the step only tracked, endPoint_ is still the end of the last drawn segment, and the dot
  // lands there.
  const Pixel dotEnd{static_cast<std::int16_t>(endPoint_.x + 1),
                     static_cast<std::int16_t>(endPoint_.y + 1)};
  surface_.drawStroke(endPoint_, dotEnd, kCaptureInk);
}

void StrokeCapture::move(int x, int y, unsigned keyFlags) {
  // Read before record replaces the flags, so the step follows the buttons held at the previous
  // message.
  const int code = moveCode(keyFlags_);
  record(x, y, keyFlags);
  decideStep(code);
}

void StrokeCapture::release(int x, int y, unsigned keyFlags) {
  record(x, y, keyFlags);
  listener_.commandDrawn(kRaiseCommand);
}

void StrokeCapture::record(int x, int y, unsigned keyFlags) {
  const bool offGrid = (keyFlags & kShiftKey) != 0;
  mouseX_ = grid_.snapped(mapping_.glyphX(x), offGrid);
  mouseY_ = grid_.snapped(mapping_.glyphY(y), offGrid);
  // Mapped back from the snapped point: with a grid step of 0.5, pixel X 138 becomes 14 units and
  // is drawn at 140.
  mouse_ = mapping_.pixel(mouseX_, mouseY_);
  keyFlags_ = keyFlags;
}

void StrokeCapture::decideStep(int code) {
  if (code == kTrackCode) strokeMode_ = StrokeMode::Track;
  if (code == kLeftCode) strokeMode_ = StrokeMode::Draw;
  if (strokeMode_ == StrokeMode::Track) {
    // The start follows the cursor, so the next drawn segment begins where tracking ended.
    startPoint_ = mouse_;
    return;
  }
  endPoint_ = mouse_;
  surface_.drawStroke(startPoint_, endPoint_, kCaptureInk);
  surface_.scheduleRepaint();
  startPoint_ = mouse_;
  deliverAtMouse(kDrawCommand);
}

void StrokeCapture::deliverAtMouse(const char* commandTemplate) {
  listener_.commandDrawn(
      core::fillTemplate(commandTemplate, {core::Value(mouseX_), core::Value(mouseY_)}));
}

}  // namespace editor
