#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "layout/layout_settings.h"
#include "layout/page_settings.h"
#include "writer/engine/output/output_list.h"
#include "writer/engine/ports/run_state.h"
#include "writer/engine/ports/writer_environment.h"
#include "writer/engine/queue/settling_files.h"
#include "writer/engine/run/run_progress.h"
#include "writer/engine/settings/glyph_pace.h"
#include "writer/engine/settings/hand_settings.h"
#include "writer/engine/text/text_bytes.h"

namespace writer {

struct RunLoop;

// The G-code writer without its window: text walk, run loop, layout, preview mapping, output
// lines and files, settings, font and queue. Every call runs to completion on the caller's
// thread; timers come from the scheduler.
class Writer {
 public:
  explicit Writer(WriterEnvironment environment);
  ~Writer();

  // Start-up: the temporary files of killed saves removed, settings, layout reset, position
  // reset, first line, Stopped, pen codes and the auto-save flag, the default font, numbering
  // from 0. The folder watch is the window's.
  void start(folders::MissingSettings missing = folders::MissingSettings::Leave);

  // The user's actions.
  void toggleRunState();
  void saveOutput();  // the Save button; during a glyph, once the glyph is complete
  void erase();       // the Erase button
  // The font dialog's choice: a name that is not accepted is refused with a message and changes
  // nothing (false); a missing file loads nothing.
  bool chooseFont(const std::string& path);
  // A file dropped on the window: its text replaces the text area's once read (perhaps after
  // this call returns); then done, when given, learns whether it was loaded. A file that is
  // there but cannot be read is reported; a folder or a missing file changes nothing.
  void loadTextFile(const std::filesystem::path& path, std::function<void(bool loaded)> done = {});
  // Loads a font file without the name test (a font named by a queued or batch file).
  void loadFontFile(const std::filesystem::path& path);
  void loadText(std::string_view bytes);           // bytes read from standard input
  void loadText(std::unique_ptr<TextBytes> text);  // a text already read and converted
  void editText(std::string bytes);                // the user changed the text area
  void editSetting(layout::SettingField field, std::string text, std::size_t caret);
  // The line interval at which the lines of the loaded font at the font size never touch, with
  // the hand at amounts (0 when the font places no point), and setting it as if typed.
  double fittingLineInterval(const hand::HandAmounts& amounts) const;
  void setLineInterval(double interval);
  void editPenDownCode(std::string text);
  void editPenUpCode(std::string text);
  // "Не повторять код пера / Omit a repeated pen code", kept in the settings file.
  void editOmitRepeatedPenCode(bool on);
  bool omitRepeatedPenCode() const;
  // The machine's header and footer lines (LF between lines); false when the settings file could
  // not be written.
  [[nodiscard]] bool editHeader(std::string_view text);
  [[nodiscard]] bool editFooter(std::string_view text);
  // The check box "also SVG" (kept in the settings file), and the same for this run only.
  void editAlsoSvg(bool on);
  void enableSvgForThisRun();
  // The choice of speed (kept in the settings file): as drawn, or a whole glyph at a tick. A
  // run without a window walks whole glyphs whatever it says.
  void editSpeed(GlyphPace pace);
  // The page's settings from the "Page" dialog: why they leave no room for a character with the
  // canvas as it is (naming the key, empty when they fit), and setting them, which must fit
  // (false when the settings file could not be written; they hold all the same).
  std::string whyPageLeavesNoRoom(const layout::PageTexts& texts);
  [[nodiscard]] bool editPage(const layout::PageTexts& texts);
  // The hand's settings: taken and written when every text can be read, else refused with the
  // reason (returned; nothing changes).
  std::string editHand(const HandTexts& texts);
  // Every run takes this seed, whatever the settings say; the settings file is not touched.
  void overrideSeed(std::uint64_t seed);
  // A file was added to the watched folder "dat" (full path): queued at once.
  void fileAdded(const std::string& path);
  // A file in the watched folder changed: an added file is queued once it has settled.
  void folderChanged(const std::string& path, FileChange change);

  // Queries for the window and the batch mode.
  RunState runState() const;
  bool autoSave() const;  // "flag avto sohr" is 0
  OutputList::Lines outputLines() const;
  std::string_view text() const;  // the text area, Windows-1251 bytes
  const std::string& settingText(layout::SettingField field) const;
  const std::string& penDownCode() const;
  const std::string& penUpCode() const;
  const std::string& header() const;  // lines separated by LF
  const std::string& footer() const;
  std::filesystem::path watchedFolder() const;
  std::size_t queueLength() const;
  std::size_t fontLineCount() const;
  RunProgress progress() const;
  // The last save could not write its file: its lines are still in the output list.
  bool lastSaveFailed() const;
  bool alsoSvg() const;
  GlyphPace speed() const;
  const layout::PageTexts& pageTexts() const;
  // The characters of the text being run (or run last) whose ink reached left of the canvas.
  const std::vector<unsigned char>& inkLeftOfCanvas() const;
  // Why the settings file gives no settings (missing, unreadable, no section "params"); empty
  // when it does.
  std::string settingsProblem() const;
  // What closing the window now would lose, as the question to ask; empty when nothing would.
  std::string whatClosingLoses() const;
  // Before closing: the run stops and the lines not yet in a file are written at once; false
  // (after the failure was reported) when they could not be.
  bool saveBeforeClosing();
  // Why no character can go on a canvas with the settings as they are; empty when one fits.
  std::string whyNoCharacterFits();
  const HandTexts& handTexts() const;
  // What the hand's settings in the file hold that cannot be read; empty when all can be.
  std::string handSettingsProblem() const;
  // The hand or the letter variants are on.
  bool handChangesDrawing() const;
  const core::GlyphTable& fontTable() const;
  // The characters of the loaded text that Windows-1251 lacks, each once (drawn as '?').
  const std::u32string& outsideCodePage() const;
  // The characters of the text area (or of the last text run) that the font lacks, each once.
  const std::vector<unsigned char>& missingCharacters() const;

 private:
  void editSpeed(GlyphPace pace, bool keep);

  std::unique_ptr<RunLoop> runLoop_;
};

}  // namespace writer
