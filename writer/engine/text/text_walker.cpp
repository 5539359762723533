/*
 * Holds the text area's content and delivers its walk text to a listener, one character per step,
 * starting over after the end. Loads, clears and edits all pass through setContent, which rebinds
 * the cursor but leaves the position alone, so a walk under way goes on at the same place in the
 * new text.
 */
#include "writer/engine/text/text_walker.h"

#include <algorithm>

#include "core/cp1251.h"

namespace writer {

std::string walkTextOf(std::string_view content) {
  std::string walk;
  walk.reserve(content.size() + 16);
  std::size_t start = 0;
  bool lastLineEmpty = true;
  while (start < content.size()) {
    const std::size_t cr = content.find('\r', start);
    const std::size_t end = cr == std::string_view::npos ? content.size() : cr;
    walk.append(content, start, end - start);
    walk += "\r\n";
    lastLineEmpty = end == start;
    if (cr == std::string_view::npos) {
      start = content.size();
    } else {
      start = cr + 1;
      if (start < content.size() && content[start] == '\n') ++start;
    }
  }
  // Each line was given a CR LF, the last one too, so that one is taken back unless the last line
  // is empty: "A\rB" becomes "A\r\nB", while "A\r\n\r\n" stays whole.
  if (!walk.empty() && !lastLineEmpty) walk.resize(walk.size() - 2);
  return walk;
}

void TextWalker::step() {
  const auto length = static_cast<std::int64_t>(cursor_.length());
  position_ = position_ + 1;
  // Positions 1 to length are characters and 0 is the end: "AB" gives A, B, the end, then A again.
  // An empty text ends at every step.
  if (position_ > length) position_ = 0;
  if (position_ == 0) {
    resetPosition();
    listener_.textEnded();
    return;
  }
  const char character = cursor_.at(static_cast<std::size_t>(position_));
  if (character == '\n' && previous_ == '\r') ++pairedBreaks_;
  previous_ = character;
  content_->passed(cursor_.contentOffset());
  listener_.characterReady(std::string(1, character));
}

void TextWalker::loadTextFile(const std::filesystem::path& path,
                              std::function<void(bool loaded)> done) {
  reader_.read(path, [this, done = std::move(done)](std::unique_ptr<TextBytes> text) {
    const bool loaded = text != nullptr;
    if (loaded) replaceText(std::move(text));
    if (done) done(loaded);
  });
}

void TextWalker::loadText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  auto text = std::make_unique<StringTextBytes>(core::cp1251::decodeTextFile(bytes));
  text->setOutsideCodePage(core::cp1251::outsideCodePage(bytes));
  replaceText(std::move(text));
}

void TextWalker::replaceText(std::unique_ptr<TextBytes> text) {
  setContent(std::move(text));
  listener_.textReplaced(content_->view());
}

void TextWalker::clearText() { replaceText(std::make_unique<StringTextBytes>(std::string())); }

void TextWalker::editText(std::string text) {
  auto edited = std::make_unique<StringTextBytes>(std::move(text));
  // Stays valid after the move below, which hands over the holder and not the string inside it.
  const std::string& kept = edited->string();
  setContent(std::move(edited));
  if (!kept.empty()) listener_.textEdited(kept);
}

void TextWalker::forEachPiece(const std::function<void(std::string_view piece)>& read) const {
  constexpr std::size_t kPiece = 4 << 20;
  const std::string_view text = content_->view();
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    read(text.substr(at, kPiece));
    content_->passed(std::min(text.size(), at + kPiece));
  }
}

int TextWalker::codeAhead(std::size_t k) {
  // What was read ahead serves only while the position lies within it; after a wrap or a jump,
  // reading starts anew from a copy of the cursor, so cursor_ itself never moves here. With 5
  // characters read from position 10, position 12 drops the first two.
  if (aheadFrom_ < 0 || position_ < aheadFrom_ ||
      static_cast<std::size_t>(position_ - aheadFrom_) > ahead_.size()) {
    ahead_.clear();
    aheadFrom_ = position_;
    aheadCursor_ = cursor_;
  } else if (position_ > aheadFrom_) {
    ahead_.erase(0, static_cast<std::size_t>(position_ - aheadFrom_));
    aheadFrom_ = position_;
  }
  const auto from = static_cast<std::size_t>(position_);
  while (ahead_.size() < k && from + ahead_.size() < cursor_.length()) {
    ahead_ += aheadCursor_.at(from + ahead_.size() + 1);
  }
  return k <= ahead_.size() ? static_cast<unsigned char>(ahead_[k - 1]) : -1;
}

void TextWalker::setContent(std::unique_ptr<TextBytes> content) {
  // Characters read ahead belong to the old content. The cursor's view into it dangles once
  // content_ is replaced, until the reset below.
  aheadFrom_ = -1;
  content_ = std::move(content);
  cursor_.reset(content_->view(), [this](std::size_t offset) { content_->passed(offset); });
}

}  // namespace writer
