#include "editor/engine/stroke_capture.h"

#include "core/fill_template.h"
#include "core/value.h"

namespace editor {
namespace {

constexpr const char* kTravelCommand = "G0 X%1 Y%2 Z4";
constexpr const char* kLowerCommand = "G1 Z0";
constexpr const char* kDrawCommand = "G1 X%1 Y%2";
constexpr const char* kRaiseCommand = "G0 Z4";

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

// Exactly one button and nothing else gives its code; anything else tracks.
int moveCode(unsigned keyFlags) {
  switch (keyFlags) {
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

double glyphX(int x) { return x / 10.0; }

// Written as the field's formula ((y - 2y) / 10) + 20, step by step in double.
double glyphY(int y) { return ((y - 2.0 * y) / 10.0) + 20.0; }

StrokeCapture::StrokeCapture(Surface& surface, CaptureListener& listener)
    : surface_(surface), listener_(listener) {}

void StrokeCapture::press(MouseButton button, int x, int y, unsigned keyFlags) {
  record(x, y, keyFlags);
  deliverAtMouse(kTravelCommand);
  listener_.commandDrawn(kLowerCommand);
  decideStep(pressCode(button));
  const Pixel dotEnd{static_cast<std::int16_t>(endPoint_.x + 1),
                     static_cast<std::int16_t>(endPoint_.y + 1)};
  surface_.drawStroke(endPoint_, dotEnd, kCaptureInk);
}

void StrokeCapture::move(int x, int y, unsigned keyFlags) {
  const int code = moveCode(keyFlags_);
  record(x, y, keyFlags);
  decideStep(code);
}

void StrokeCapture::release(int x, int y, unsigned keyFlags) {
  record(x, y, keyFlags);
  listener_.commandDrawn(kRaiseCommand);
}

void StrokeCapture::record(int x, int y, unsigned keyFlags) {
  mouse_ = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  keyFlags_ = keyFlags;
}

void StrokeCapture::decideStep(int code) {
  if (code == kTrackCode) strokeMode_ = StrokeMode::Track;
  if (code == kLeftCode) strokeMode_ = StrokeMode::Draw;
  if (strokeMode_ == StrokeMode::Track) {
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
  listener_.commandDrawn(core::fillTemplate(
      commandTemplate, {core::Value(glyphX(mouse_.x)), core::Value(glyphY(mouse_.y))}));
}

}  // namespace editor
