/*
 * Reads a font file into a table, parses a glyph when it is first asked for, and delivers the
 * current glyph's commands to the listener from a periodic timer. A font is loaded, a glyph
 * selected and the walk started, in that order; from then on the timer drives the delivery until
 * the walk ends. Parsed glyphs and reaches are caches indexed by table line, so they are replaced
 * together with the table.
 */
#include "writer/engine/run/font_loader.h"

#include "core/compare_values.h"
#include "core/fill_template.h"
#include "core/font_file.h"
#include "folders/program_folders.h"

namespace writer {
namespace {

// The glyph of a code outside the table: no commands.
const std::shared_ptr<const core::ParsedGlyph>& undefinedGlyph() {
  static const auto kUndefined = std::make_shared<const core::ParsedGlyph>(std::string());
  return kUndefined;
}

}  // namespace

FontLoader::FontLoader(const folders::ProgramFolder& programFolder, const core::FileSystem& files,
                       core::Scheduler& scheduler, WriterQuestions& questions,
                       FontListener& listener, GlyphPace pace)
    : programFolder_(programFolder),
      files_(files),
      questions_(questions),
      listener_(listener),
      pacing_(scheduler.createTimer(core::Scheduler::Repeat::Periodic, [this] { tick(); })),
      pace_(pace),
      glyph_(undefinedGlyph()) {}

// State changes only after a successful read, so a failed one leaves table, caches and generation
// as they were. A walk in progress goes on with its old glyph, which glyph_ keeps alive.
void FontLoader::loadFont(const std::filesystem::path& path) {
  if (auto table = core::readFontFile(files_, path)) {
    table_ = std::move(*table);
    parsed_.assign(table_.lineCount(), nullptr);
    reaches_.assign(table_.lineCount(), std::nullopt);
    ++generation_;
  }
}

void FontLoader::loadDefaultFont() { loadFont(programFolder_.findFont(files_, "1")); }

// The reference points into the cache and is good only until the next successful loadFont;
// selectGlyph copies the pointer for that reason.
const std::shared_ptr<const core::ParsedGlyph>& FontLoader::parsedGlyph(int code) {
  if (code < 0 || static_cast<std::size_t>(code) >= parsed_.size()) return undefinedGlyph();
  auto& parsed = parsed_[static_cast<std::size_t>(code)];
  if (!parsed) parsed = std::make_shared<const core::ParsedGlyph>(table_.line(code));
  return parsed;
}

void FontLoader::selectGlyph(int code) {
  glyph_ = parsedGlyph(code);
  next_ = 0;
}

const layout::GlyphReach& FontLoader::reachOf(int code) {
  static const layout::GlyphReach kNoReach;
  if (code < 0 || static_cast<std::size_t>(code) >= reaches_.size()) return kNoReach;
  auto& reach = reaches_[static_cast<std::size_t>(code)];
  if (!reach) reach = layout::reachOf(*parsedGlyph(code));
  return *reach;
}

const core::ParsedGlyph& FontLoader::parsedLine(int index) { return *parsedGlyph(index); }

void FontLoader::startWalk() {
  if (!pacing_->isActive()) pacing_->start(std::chrono::milliseconds(1));
}

// Command k of the walk is the k-th of the glyph's commands read once; the first empty one ends
// the walk. The command is taken before onGlyphDone, which may select the next glyph.
void FontLoader::tick() {
  const auto& commands = glyph_->commands();
  if (pace_ == GlyphPace::WholeGlyphAtOnce) {
    while (next_ < commands.size()) listener_.onCommand(commands[next_++]);
  } else if (next_ < commands.size()) {
    listener_.onCommand(commands[next_++]);
    return;
  }
  // Stopped before onGlyphDone, because a startWalk called from there starts the timer only if it
  // finds it inactive.
  pacing_->stop();
  listener_.onGlyphDone();
  listener_.onCommand(core::ParsedGlyph::emptyCommand());
}

void FontLoader::checkFontSelected(const std::string& text) {
  // Only the first bytes of the table's text can decide the comparison with "255".
  std::string head;
  for (const std::string& line : table_.lines()) {
    // A line of up to four bytes also brings its line break: "25" gives "25\r\n", which sorts
    // below "255" because '\r' is less than '5', while "2550" does not.
    head += line.substr(0, 4) + (line.size() <= 4 ? "\r\n" : "");
    if (head.size() >= 4) break;
  }
  if (core::compareValues(core::Value(head), core::Value("255"), core::Relation::Less)) {
    questions_.warnFontNotSelected("\r\nШрифт не выбран!!!\r\n\r\nThe font is not selected !!!",
                                   text);
  }
}

}  // namespace writer
