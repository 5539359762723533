#include "editor/engine/glyph_walker.h"

#include "core/glyph_line.h"

namespace editor {

GlyphWalker::GlyphWalker(core::Scheduler& scheduler, std::function<std::string()> storedCode,
                         std::function<void(const std::string&)> onCommand)
    : storedCode_(std::move(storedCode)),
      onCommand_(std::move(onCommand)),
      timer_(scheduler.createTimer(core::Scheduler::Repeat::Periodic, [this] { tick(); })) {}

void GlyphWalker::reset() {
  taken_.clear();
  nextPosition_ = 0;
}

void GlyphWalker::startWalk() { timer_->start(kTickInterval); }

void GlyphWalker::stopWalk() {
  timer_->stop();
  nextPosition_ = 0;
}

// The taken list grows only on ticks whose text holds a "|", so position and list may drift
// apart when the text is edited during a walk; the entry at the position is what counts.
void GlyphWalker::tick() {
  const std::size_t k = nextPosition_++;
  const std::string text = storedCode_();
  if (text.find('|') != std::string::npos) taken_.push_back(core::glyphCommand(text, k));
  const std::string command = k < taken_.size() ? taken_[k] : std::string();
  if (command.empty()) timer_->stop();
  onCommand_(command);
}

}  // namespace editor
