#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "writer/engine/settings/machine_code_check.h"

namespace writer {

// A value owners tune (the feed rate, the pen's heights or servo positions, the dwell), kept as
// the number of one word letter in some of a preset's codes, such as F in the header or S in the
// pen-down code.
struct PresetField {
  enum Texts : unsigned { PenDown = 1, PenUp = 2, Header = 4, Footer = 8 };
  const char* label;  // Russian and English
  char letter;
  unsigned texts;  // where the word is
};

// The pen codes, header and footer that suit a kind of machine; the "Machine" dialog offers
// them. The header lifts the pen first, since a machine may start with it down.
struct MachinePreset {
  const char* name;  // shown in the dialog, Russian and English
  const char* penDown;
  const char* penUp;
  const char* header;  // lines separated by LF
  const char* footer;
  const char* hint;  // one line: what the preset assumes of the machine
  // Whether "Omit a repeated pen code" suits it (a servo's codes carry a dwell).
  bool omitRepeatedPenCode;
  std::span<const PresetField> fields;
};

// The Z-axis pen for LinuxCNC first: it is what the build's settings file holds.
std::span<const MachinePreset> machinePresets();

MachineCodes presetCodes(const MachinePreset& preset);

// The field's value in codes: the number of its first word; nothing when none of its texts
// holds the word.
std::optional<std::string> fieldValue(const MachineCodes& codes, const PresetField& field);
// codes with the number of every word of the field replaced by value.
MachineCodes withFieldValue(MachineCodes codes, const PresetField& field, std::string_view value);

}  // namespace writer
