/*
 * Keeps an on/off flag as a number under "svg" in the profile's "params" section, changing memory
 * before writing.
 */
#include "writer/engine/svg_setting.h"

#include "core/number_text.h"

namespace writer {

void SvgSetting::load() { on_ = core::parseInteger(profile_.read("params", "svg")) != 0; }

void SvgSetting::set(bool on) {
  on_ = on;
  (void)profile_.write("params", "svg", on ? "1" : "0");
}

}  // namespace writer
