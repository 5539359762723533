/*
 * Holds the table of machine presets and edits single numbers inside their codes. A PresetField
 * names a word letter and, as a bit mask, the texts to search. fieldValue() and withFieldValue()
 * both go through those texts with forEachWord(), which reports where the number of a word lies,
 * so reading and replacing agree on what a word is. The codes themselves are the only store of a
 * field's value.
 */
#include "writer/engine/settings/machine_presets.h"

#include <cctype>
#include <utility>

namespace writer {

namespace {

using Texts = PresetField::Texts;

constexpr PresetField kFeed{"Подача, мм/мин / Feed rate, mm/min", 'F', Texts::Header};
// The pen-up height is also in the header, whose "G0 Z4" lifts the pen at the start; without that
// bit the two heights would drift apart when the field is edited.
constexpr PresetField kZPen[] = {
    kFeed,
    {"Перо внизу, Z / Pen down, Z", 'Z', Texts::PenDown},
    {"Перо вверху, Z / Pen up, Z", 'Z', Texts::PenUp | Texts::Header},
};
constexpr PresetField kSpindleServo[] = {
    kFeed,
    {"Серво внизу, S / Servo down, S", 'S', Texts::PenDown},
    {"Пауза на серво, с / Servo dwell, s", 'P', Texts::PenDown | Texts::PenUp},
};
constexpr PresetField kServoFork[] = {
    kFeed,
    {"Перо внизу, Z ≤ 0 / Pen down, Z ≤ 0", 'Z', Texts::PenDown},
    {"Перо вверху, Z > 0 / Pen up, Z > 0", 'Z', Texts::PenUp | Texts::Header},
};

// Feed rates in millimetres per minute. A servo needs a moment to move the pen: the dwell (G4)
// runs after the spindle word and before the move of the same line.
constexpr MachinePreset kPresets[] = {
    {"Перо на оси Z, LinuxCNC / Z-axis pen, LinuxCNC", "Z1", "Z4",
     "G17 G21 G40 G49 G54 G80 G90 G94 F1000\nG0 Z4", "M2",
     "LinuxCNC, перо на оси Z / LinuxCNC with the pen on a Z axis", false, kZPen},
    {"Перо на оси Z, Grbl / Z-axis pen, Grbl", "Z1", "Z4", "G21 G90 G94 F1000\nG0 Z4", "M2",
     "Grbl 1.1, grblHAL, FluidNC, перо на оси Z / with the pen on a Z axis", false, kZPen},
    {"Перо на сервоприводе, Grbl / Servo pen, Grbl", "M3 S90 G4 P0.1", "M5 G4 P0.1",
     "G21 G90 G94 F1000\nM5", "M2",
     "Grbl 1.1: серво на ШИМ шпинделя (M3 S… / M5), лазерный режим $32=0 / the servo on the "
     "spindle's PWM, laser mode off",
     true, kSpindleServo},
    {"Серво-форк Grbl для плоттеров / Servo fork of Grbl for pen plotters", "Z0", "Z5",
     "G21 G90 G94 F1000\nG0 Z5", "G0 Z5\nM2",
     "Форк Grbl с серво на оси Z: перо внизу при Z ≤ 0, вверху при Z > 0, без ШИМ шпинделя / "
     "the servo on Z: down at Z ≤ 0, up at Z > 0, no spindle PWM",
     true, kServoFork},
};

// which must be a single bit: a combined mask matches none of the tests and ends up at the footer.
const std::string& textOf(const MachineCodes& codes, unsigned which) {
  return which == Texts::PenDown  ? codes.penDown
         : which == Texts::PenUp  ? codes.penUp
         : which == Texts::Header ? codes.header
                                  : codes.footer;
}

// as_const selects the overload above instead of calling this one again. Casting const away is
// allowed because codes came in as non-const.
std::string& textOf(MachineCodes& codes, unsigned which) {
  return const_cast<std::string&>(textOf(std::as_const(codes), which));
}

// Tests single bytes, not the form of a number, so a run such as "1-2" is taken as one.
bool isNumberByte(char byte) {
  return std::isdigit(static_cast<unsigned char>(byte)) != 0 || byte == '.' || byte == '-' ||
         byte == '+';
}

// Where the number of each letter word starts and ends in text.
template <typename Visit>
void forEachWord(std::string_view text, char letter, Visit visit) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Only the text's byte is put in upper case, so letter must be a capital; "f500" is then found
    // for 'F'.
    if (std::toupper(static_cast<unsigned char>(text[at])) != letter) continue;
    // A letter right after another letter belongs to a longer word and starts none of its own.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])) != 0) continue;
    std::size_t end = at + 1;
    while (end < text.size() && isNumberByte(text[end])) ++end;
    if (end == at + 1) continue;
    // The range leaves out the letter: for 'S' in "M3 S90" it is 4 to 6, the "90".
    visit(at + 1, end);
  }
}

}  // namespace

std::span<const MachinePreset> machinePresets() { return kPresets; }

MachineCodes presetCodes(const MachinePreset& preset) {
  return {preset.penDown, preset.penUp, preset.header, preset.footer};
}

std::optional<std::string> fieldValue(const MachineCodes& codes, const PresetField& field) {
  // The order decides which text wins when several hold the word: the servo dwell is read from the
  // pen-down code before the pen-up code.
  for (const unsigned which : {Texts::PenDown, Texts::PenUp, Texts::Header, Texts::Footer}) {
    if ((field.texts & which) == 0) continue;
    const std::string& text = textOf(codes, which);
    std::optional<std::string> value;
    forEachWord(text, field.letter, [&](std::size_t start, std::size_t end) {
      if (!value) value = text.substr(start, end - start);
    });
    if (value) return value;
  }
  return std::nullopt;
}

// codes is a copy, so the caller's stay unchanged. value goes in as given, without a check that it
// is a number.
MachineCodes withFieldValue(MachineCodes codes, const PresetField& field, std::string_view value) {
  for (const unsigned which : {Texts::PenDown, Texts::PenUp, Texts::Header, Texts::Footer}) {
    if ((field.texts & which) == 0) continue;
    std::string& text = textOf(codes, which);
    std::string result;
    std::size_t copied = 0;
    forEachWord(text, field.letter, [&](std::size_t start, std::size_t end) {
      // Offsets refer to the old text, which must stay untouched until the walk ends. For F in
      // "G21 G90 G94 F1000" the range is 13 to 17: the first 13 bytes are copied, the new value
      // follows, and copying resumes at 17.
      result.append(text, copied, start - copied).append(value);
      copied = end;
    });
    // Adds what follows the last word; when none was found, copied is still 0 and the text comes
    // back whole.
    text = result.append(text, copied);
  }
  return codes;
}

}  // namespace writer
