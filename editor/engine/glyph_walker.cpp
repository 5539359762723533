#include "editor/engine/glyph_walker.h"

namespace editor {

GlyphWalker::GlyphWalker(core::Scheduler& scheduler,
                         std::function<void(const std::string&)> onCommand)
    : onCommand_(std::move(onCommand)),
      timer_(scheduler.createTimer(core::Scheduler::Repeat::Periodic, [this] { tick(); })) {}

void GlyphWalker::setText(std::string text) {
  text_ = std::move(text);
  textHasBar_ = text_.find('|') != std::string::npos;
  scanIndex_ = 0;
  scanOffset_ = 0;
}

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
  if (textHasBar_) taken_.emplace_back(command(k));
  const std::string command = k < taken_.size() ? taken_[k] : std::string();
  if (command.empty()) timer_->stop();
  onCommand_(command);
}

// Skipping a command removes the text up to and including its "|", or the whole rest when no
// "|" is left; the command is what remains up to the next "|".
std::string_view GlyphWalker::command(std::size_t k) {
  if (k < scanIndex_) {
    scanIndex_ = 0;
    scanOffset_ = 0;
  }
  for (; scanIndex_ < k && scanOffset_ < text_.size(); ++scanIndex_) {
    const std::size_t bar = text_.find('|', scanOffset_);
    scanOffset_ = bar == std::string::npos ? text_.size() : bar + 1;
  }
  if (scanIndex_ < k) return {};
  const std::string_view rest = std::string_view(text_).substr(scanOffset_);
  return rest.substr(0, rest.find('|'));
}

}  // namespace editor
