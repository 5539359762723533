/*
 * Turns the numbers of the controller's errors and alarms into text for the user. Two constant
 * tables hold the wording and one lookup serves both. The same number means different things in
 * each, for example 9 is a G-code lock as an error but a missing limit switch as an alarm, so the
 * caller must choose the function by the kind of answer.
 */
#include "sender/engine/grbl_codes.h"

#include <array>
#include <utility>

namespace sender {

namespace {

// The codes Grbl 1.1 answers with; grblHAL and FluidNC keep their meaning.
constexpr std::array<std::pair<int, const char*>, 35> kErrors{{
    {1, "expected command letter: a G-code word has no letter"},
    {2, "bad number format: a word's value is missing or not a number"},
    {3, "invalid statement: the '$' command is not recognised"},
    {4, "value < 0: a negative value where a positive one is needed"},
    {5, "setting disabled: homing is not enabled in the settings"},
    {6, "value < 3 usec: the step pulse must be longer than 3 microseconds"},
    {7, "EEPROM read failed: the settings were restored to their defaults"},
    {8, "not idle: a '$' command works only while the controller is idle"},
    {9, "G-code lock: G-code is refused in the alarm or jog state"},
    {10, "homing not enabled: soft limits need homing to be enabled"},
    {11, "line overflow: the line is longer than the controller's line buffer"},
    {12, "step rate > 30 kHz: the setting makes the steps too fast"},
    {13, "check door: the safety door is open"},
    {14, "line length exceeded: the startup or build line is too long to store"},
    {15, "travel exceeded: the jog target lies beyond the machine's travel"},
    {16, "invalid jog command: no '=' or a G-code a jog does not allow"},
    {17, "setting disabled: laser mode needs PWM output"},
    {20, "unsupported command: the block holds an unknown or unsupported G-code"},
    {21, "modal group violation: two commands of the same modal group in one block"},
    {22, "undefined feed rate: no feed rate (F word) has been set"},
    {23, "the G-code command needs an integer value"},
    {24, "two G-code commands in the block both need the axis words"},
    {25, "a G-code word is repeated in the block"},
    {26, "no axis words in a block whose command needs them"},
    {27, "the line number is invalid"},
    {28, "the G-code command lacks a value word it needs"},
    {29, "G59.x work coordinate systems are not supported"},
    {30, "G53 is allowed only with G0 and G1"},
    {31, "axis words in a block whose command uses none"},
    {32, "a G2/G3 arc needs at least one axis word in its plane"},
    {33, "the motion target is invalid"},
    {34, "the arc radius is invalid"},
    {35, "a G2/G3 arc needs at least one offset word in its plane"},
    {36, "unused value words in the block"},
    {37, "G43.1 offset is not on the tool length axis"},
}};

// The size must be kept equal to the number of rows. Too many rows do not compile, but too few
// leave pairs of 0 and a null pointer at the end, which code 0 would then match, and a std::string
// must not be built from null.
constexpr std::array<std::pair<int, const char*>, 10> kAlarms{{
    {1, "hard limit: the position is likely lost, home again"},
    {2, "soft limit: the target lies beyond the machine's travel; the position is kept"},
    {3, "reset while in motion: steps are likely lost, home again"},
    {4, "probe fail: the probe was not in the expected state before the cycle"},
    {5, "probe fail: the probe did not touch within the programmed travel"},
    {6, "homing fail: reset during the homing cycle"},
    {7, "homing fail: the safety door opened during homing"},
    {8, "homing fail: the pull-off did not clear the limit switch"},
    {9, "homing fail: no limit switch found within the search distance"},
    {10, "homing fail: the second limit switch of a dual axis was not found"},
}};

// N is deduced from the table, so one function serves tables of different sizes.
template <std::size_t N>
std::string lookUp(const std::array<std::pair<int, const char*>, N>& table, int code) {
  // A search by number rather than an index, as the numbers have gaps: the error table goes from
  // 17 to 20, so 18 and 19 run through to the text below.
  for (const auto& [number, text] : table) {
    if (number == code) return text;
  }
  // Code 0, which classifyAnswer() gives for an answer without a readable number, ends here as
  // well.
  return "a code this program does not know (see the controller's documentation)";
}

}  // namespace

// errorText(22) speaks of the undefined feed rate, while alarmText(22) gives the text for unknown
// codes.
std::string errorText(int code) { return lookUp(kErrors, code); }
std::string alarmText(int code) { return lookUp(kAlarms, code); }

}  // namespace sender
