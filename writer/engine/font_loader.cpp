#include "writer/engine/font_loader.h"

#include "core/compare_values.h"
#include "core/fill_template.h"
#include "core/font_file.h"
#include "writer/engine/program_folders.h"

namespace writer {

FontLoader::FontLoader(std::filesystem::path programFolder, core::Scheduler& scheduler,
                       WriterQuestions& questions, FontListener& listener,
                       std::filesystem::path sharedFolder)
    : programFolder_(std::move(programFolder)),
      sharedFolder_(std::move(sharedFolder)),
      questions_(questions),
      listener_(listener),
      pacing_(scheduler.createTimer(core::Scheduler::Repeat::Periodic, [this] { tick(); })) {}

void FontLoader::loadFont(const std::filesystem::path& path) {
  if (auto table = core::readFontFile(path)) table_ = std::move(*table);
}

void FontLoader::loadDefaultFont() { loadFont(fontFile(programFolder_, sharedFolder_, "1")); }

void FontLoader::selectGlyph(int code) {
  glyph_ = table_.line(code);
  glyphHasBar_ = glyph_.find('|') != std::string::npos;
  cursor_ = 0;
}

void FontLoader::startWalk() {
  if (!pacing_->isActive()) pacing_->start(std::chrono::milliseconds(1));
}

// The commands are taken in order from a cursor into the glyph's copy, which no reload changes,
// so command k is found without walking the line from its start again.
void FontLoader::tick() {
  std::string command;
  if (glyphHasBar_ && cursor_ < glyph_.size()) {
    const std::size_t bar = glyph_.find('|', cursor_);
    const std::size_t end = bar == std::string::npos ? glyph_.size() : bar;
    command = glyph_.substr(cursor_, end - cursor_);
    cursor_ = bar == std::string::npos ? glyph_.size() : bar + 1;
  }
  if (command.empty()) {
    pacing_->stop();
    listener_.onGlyphDone();
  }
  listener_.onCommand(command);
}

void FontLoader::checkFontSelected(const std::string& text) {
  // Only the first bytes of the table's text can decide the comparison with "255".
  std::string head;
  for (const std::string& line : table_.lines()) {
    head += line.substr(0, 4) + (line.size() <= 4 ? "\r\n" : "");
    if (head.size() >= 4) break;
  }
  if (core::compareValues(core::Value(head), core::Value("255"), core::Relation::Less)) {
    questions_.warnFontNotSelected("\r\nШрифт не выбран!!!\r\n\r\nThe font is not selected !!!",
                                   text);
  }
}

}  // namespace writer
