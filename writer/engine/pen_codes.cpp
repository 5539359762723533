#include "writer/engine/pen_codes.h"

namespace writer {

void PenCodes::load() {
  penDown_ = profile_.read("params", "kod-opus");
  penUp_ = profile_.read("params", "kod-pod");
}

void PenCodes::setPenDown(std::string code) {
  penDown_ = std::move(code);
  (void)profile_.write("params", "kod-opus", penDown_);
}

void PenCodes::setPenUp(std::string code) {
  penUp_ = std::move(code);
  (void)profile_.write("params", "kod-pod", penUp_);
}

}  // namespace writer
