#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hand/glyph_variants.h"
#include "layout/layout_settings.h"
#include "writer/engine/ports/run_state.h"
#include "writer/engine/settings/glyph_pace.h"

namespace writer {

// What a file the writer wrote holds.
enum class OutputFile { GCode, Drawing };

// What the writer tells its window about changes the user did not type himself. Texts are
// Windows-1251 bytes. Every call has an empty default, so the batch mode and tests override
// only what they watch.
class WriterView {
 public:
  virtual ~WriterView() = default;
  virtual void runStateChanged(RunState) {}
  // The output list: a line appended, the first count lines removed, or all removed.
  virtual void outputLineAppended(std::string_view /*line*/) {}
  virtual void outputLinesRemoved(std::size_t /*count*/) {}
  virtual void outputCleared() {}
  // The text area's content was replaced (a loaded file) or emptied.
  virtual void textAreaReplaced(std::string_view /*bytes*/) {}
  // A settings field's text was set by the program (loaded, recomputed, reverted or
  // corrected), with the caret where it belongs.
  virtual void settingTextChanged(layout::SettingField, const std::string& /*text*/,
                                  std::size_t /*caret*/) {}
  // The pen-code fields were set from the settings file.
  virtual void penCodesLoaded(const std::string& /*penDown*/, const std::string& /*penUp*/) {}
  virtual void saveButtonVisibilityChanged(bool /*visible*/) {}
  // The choice "also SVG" was read from the settings file.
  virtual void alsoSvgLoaded(bool /*on*/) {}
  // The characters of the text that the font lacks (Windows-1251 codes, each once) changed.
  virtual void missingCharactersChanged(const std::vector<unsigned char>& /*codes*/) {}
  // The characters of the text being run whose ink reached left of the canvas (X < 0), each
  // once, changed.
  virtual void inkLeftOfCanvasChanged(const std::vector<unsigned char>& /*codes*/) {}
  // The choice of speed was read from the settings file.
  virtual void speedLoaded(GlyphPace) {}
  // A text was loaded whose characters listed (Unicode, each once) have no Windows-1251 byte and
  // are drawn as '?'; empty when it has none.
  virtual void outsideCodePageChanged(const std::u32string& /*characters*/) {}
  // The queue list: a path appended, the list cleared, an item selected.
  virtual void queueItemAppended(const std::string& /*path*/) {}
  virtual void queueCleared() {}
  virtual void queueItemSelected(std::size_t /*index*/) {}
  // An output file was written: a canvas's G-code, or the drawing of its strokes beside it.
  virtual void outputFileWritten(const std::filesystem::path&, OutputFile) {}
  // A run began with the hand or the letter variants on, with this seed.
  virtual void handSeedUsed(std::uint64_t /*seed*/) {}
  // Variant lines of the font that are left out, named once per font.
  virtual void damagedVariantsFound(const std::vector<hand::DamagedVariant>& /*damaged*/) {}
};

}  // namespace writer
