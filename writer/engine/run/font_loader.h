#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/glyph_table.h"
#include "core/parsed_glyph.h"
#include "core/scheduler.h"
#include "folders/program_folder.h"
#include "layout/glyph_reach.h"
#include "writer/engine/ports/writer_questions.h"
#include "writer/engine/settings/glyph_pace.h"

namespace writer {

class FontListener {
 public:
  virtual ~FontListener() = default;
  // One command of the current glyph per tick (its text, and the command parsed once per font);
  // the final empty command too.
  virtual void onCommand(const core::ParsedCommand& command) = 0;
  // Once per walk, just before the final empty onCommand.
  virtual void onGlyphDone() = 0;
};

// Keeps the one loaded font and walks the chosen glyph one command per 1 ms tick, or the whole
// glyph at one tick.
class FontLoader {
 public:
  FontLoader(const folders::ProgramFolder& programFolder, const core::FileSystem& files,
             core::Scheduler& scheduler, WriterQuestions& questions, FontListener& listener,
             GlyphPace pace = GlyphPace::OneCommandPerMillisecond);

  // Replaces the table with the file's lines; a missing file (or a folder) keeps the old font.
  void loadFont(const std::filesystem::path& path);
  void loadDefaultFont();
  // Takes table line code as the current glyph; the next tick yields command 0.
  void selectGlyph(int code);
  void startWalk();
  // Warns that no font is selected when the table's text sorts below "255".
  void checkFontSelected(const std::string& text);

  // The reach across the line of the glyph that selectGlyph(code) would walk.
  const layout::GlyphReach& reachOf(int code);
  // The pace of the next glyph's walk.
  void setPace(GlyphPace pace) { pace_ = pace; }
  GlyphPace pace() const { return pace_; }

  const core::GlyphTable& table() const { return table_; }
  // Counts the fonts loaded: a new table has a new number.
  std::uint64_t generation() const { return generation_; }
  // Table line index read as glyph commands, once per font (a line outside the table: none).
  const core::ParsedGlyph& parsedLine(int index);
  // A glyph's commands are still being delivered.
  bool isWalking() const { return pacing_->isActive(); }

 private:
  void tick();
  const std::shared_ptr<const core::ParsedGlyph>& parsedGlyph(int code);

  // Constant after construction.
  const folders::ProgramFolder& programFolder_;
  const core::FileSystem& files_;
  WriterQuestions& questions_;
  FontListener& listener_;
  std::unique_ptr<core::Timer> pacing_;
  // State.
  GlyphPace pace_;
  core::GlyphTable table_;
  // The glyphs of the table read once, by code, as they are first selected.
  std::vector<std::shared_ptr<const core::ParsedGlyph>> parsed_;
  std::vector<std::optional<layout::GlyphReach>> reaches_;  // likewise, as they are first asked for
  // The current glyph, taken by selectGlyph; a reload of the table leaves it as it is.
  std::shared_ptr<const core::ParsedGlyph> glyph_;
  std::size_t next_ = 0;  // the command the next tick delivers
  std::uint64_t generation_ = 0;
};

}  // namespace writer
