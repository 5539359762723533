/*
 * Tests the refusal and the warnings on hand-written codes, then checks that the built-in presets
 * pass both and that their fields read and replace the right numbers. The tables fill MachineCodes
 * by position: pen down, pen up, header, footer. The field cases name presets and fields by index,
 * so reordering the preset table or a field list means changing these numbers too.
 */
#include "writer/engine/settings/machine_code_check.h"

#include <gtest/gtest.h>

#include "writer/engine/settings/machine_presets.h"

namespace writer {
namespace {

TEST(MachineCodeCheck, RefusesAnEmptyPenCode) {
  EXPECT_FALSE(machineCodesRefusal({"Z1", "Z4", "", ""}));
  // rfind from position 0 can match only at the start, so a result of 0 means the message begins
  // with this text.
  EXPECT_EQ(machineCodesRefusal({" ", "Z4", "", ""})->rfind("Код опускания пера пуст", 0), 0u);
  EXPECT_NE(machineCodesRefusal({"Z1", "", "", ""})->find("pen-up code is empty"),
            std::string::npos);
}

TEST(MachineCodeCheck, WarnsOfWhatAControllerStopsAt) {
  struct Case {
    MachineCodes codes;
    std::vector<const char*> warned;  // a piece of each warning's English text
  };
  const std::string long100(100, 'G');
  const std::string long300(300, 'G');
  // Expected pieces stand in the order the check adds its warnings. An F in a pen code is enough,
  // while one inside either kind of comment is not. The last pen code has 55 characters, and the
  // 36 kept for coordinates bring it to 91.
  const Case cases[] = {
      {{"Z1", "Z4", "G21 G90 F1000", "M2"}, {}},
      {{"Z1", "Z4", "G21 G90", "M2"}, {"No feed rate"}},
      {{"Z1 F500", "Z4", "", ""}, {}},
      {{"Z1", "Z4", "G21 (F is set later)\n; F100", ""}, {"No feed rate"}},
      {{"Z1\xd6", "Z4", "F1000", ""}, {"byte 214"}},  // "Z1Ж" in Windows-1251
      {{"Z1\x88", "Z4", "F1000", ""}, {"byte 136"}},  // the euro sign
      {{"Z1", "Z4", "F1000\n" + long100, ""}, {"80 characters"}},
      {{"Z1", "Z4", "F1000", long300}, {"255 characters"}},
      {{"M3 S90 G4 P0.1 " + std::string(40, ' '), "Z4", "F1", ""}, {"80 characters"}},
  };
  for (const auto& c : cases) {
    const auto warnings = machineCodesWarnings(c.codes);
    // A mismatch must end the test here, since the loop below uses the index of a warning to read
    // warned.
    ASSERT_EQ(warnings.size(), c.warned.size()) << c.codes.penDown << " / " << c.codes.header;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_NE(warnings[i].find(c.warned[i]), std::string::npos) << warnings[i];
    }
  }
}

TEST(MachineCodeCheck, EveryPresetPassesWithoutWarning) {
  for (const MachinePreset& preset : machinePresets()) {
    // Only the four code strings are copied, so the Russian names and hints cannot set off the
    // ASCII warning.
    const MachineCodes codes = presetCodes(preset);
    EXPECT_FALSE(machineCodesRefusal(codes)) << preset.name;
    EXPECT_TRUE(machineCodesWarnings(codes).empty()) << preset.name;
  }
}

}  // namespace
}  // namespace writer

namespace writer {
namespace {

TEST(MachinePresets, FieldsReadAndFillTheirWords) {
  const auto presets = machinePresets();
  struct Case {
    std::size_t preset;
    std::size_t field;
    const char* shown;
    const char* typed;
    MachineCodes filled;
  };
  // A new pen-up height changes the pen-up code and the header's lift together. In the last case
  // the footer keeps its Z5, because that field covers only those two texts.
  const Case cases[] = {
      {1, 0, "1000", "1500", {"Z1", "Z4", "G21 G90 G94 F1500\nG0 Z4", "M2"}},
      {1, 2, "4", "3.5", {"Z1", "Z3.5", "G21 G90 G94 F1000\nG0 Z3.5", "M2"}},
      {2, 1, "90", "120", {"M3 S120 G4 P0.1", "M5 G4 P0.1", "G21 G90 G94 F1000\nM5", "M2"}},
      {2, 2, "0.1", "0.25", {"M3 S90 G4 P0.25", "M5 G4 P0.25", "G21 G90 G94 F1000\nM5", "M2"}},
      {3, 1, "0", "-1", {"Z-1", "Z5", "G21 G90 G94 F1000\nG0 Z5", "G0 Z5\nM2"}},
      {3, 2, "5", "2", {"Z0", "Z2", "G21 G90 G94 F1000\nG0 Z2", "G0 Z5\nM2"}},
  };
  for (const auto& c : cases) {
    const MachinePreset& preset = presets[c.preset];
    const PresetField& field = preset.fields[c.field];
    EXPECT_EQ(fieldValue(presetCodes(preset), field), c.shown) << preset.name << field.label;
    const MachineCodes filled = withFieldValue(presetCodes(preset), field, c.typed);
    EXPECT_EQ(filled.penDown, c.filled.penDown) << field.label;
    EXPECT_EQ(filled.penUp, c.filled.penUp) << field.label;
    EXPECT_EQ(filled.header, c.filled.header) << field.label;
    EXPECT_EQ(filled.footer, c.filled.footer) << field.label;
  }
  // A field whose word the user has taken out shows nothing and fills nothing.
  const PresetField& feed = presets[1].fields[0];
  // With no F word there is no value to show, and replacing must hand the header back as it was
  // rather than add a word.
  EXPECT_FALSE(fieldValue({"Z1", "Z4", "G21", ""}, feed));
  EXPECT_EQ(withFieldValue({"Z1", "Z4", "G21", ""}, feed, "10").header, "G21");
}

}  // namespace
}  // namespace writer
