/*
 * Keeps the text area's content and delivers its walk text to a listener, one character per step.
 * A change of content only marks the walk text stale; the next step or walkText call rebuilds it
 * whole. The position survives such a change, so a shorter text can end the walk at the next step.
 */
#include "writer/engine/text_walker.h"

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
  // A text without a final break got one in the loop, and a single final break is dropped, so "A"
  // and "A\r\n" both walk as "A".
  if (!walk.empty() && !lastLineEmpty) walk.resize(walk.size() - 2);
  return walk;
}

const std::string& TextWalker::walkText() {
  // The flag can start out false because the walk text of an empty content is empty too.
  if (walkTextStale_) {
    walkText_ = walkTextOf(content_);
    walkTextStale_ = false;
  }
  return walkText_;
}

void TextWalker::step() {
  const std::string& walk = walkText();
  const auto length = static_cast<std::int64_t>(walk.size());
  position_ = position_ + 1;
  // One step past the last character wraps to 0, which reports the end; the step after that
  // delivers the first character again.
  if (position_ > length) position_ = 0;
  if (position_ == 0) {
    listener_.textEnded();
  } else {
    listener_.characterReady(std::string(1, walk[static_cast<std::size_t>(position_ - 1)]));
  }
}

bool TextWalker::loadTextFile(const std::filesystem::path& path) {
  auto bytes = files_.readBytes(path);
  if (!bytes) return false;
  loadText(*bytes);
  return true;
}

void TextWalker::loadText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  replaceContent(core::cp1251::decodeTextFile(bytes));
}

void TextWalker::clearText() { replaceContent(std::string()); }

void TextWalker::editText(std::string text) {
  content_ = std::move(text);
  walkTextStale_ = true;
  if (!content_.empty()) listener_.textEdited(content_);
}

void TextWalker::replaceContent(std::string content) {
  content_ = std::move(content);
  walkTextStale_ = true;
  listener_.textReplaced(content_);
}

}  // namespace writer
