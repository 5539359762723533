#include "writer/engine/walk_cursor.h"

namespace writer {
namespace {

// Whether content[0, end) ends with a line break (CR LF or a lone CR); its length, or 0.
std::size_t breakBefore(std::string_view content, std::size_t end) {
  if (end >= 2 && content[end - 2] == '\r' && content[end - 1] == '\n') return 2;
  if (end >= 1 && content[end - 1] == '\r') return 1;
  return 0;
}

}  // namespace

std::size_t walkLength(std::string_view content) {
  // Every lone CR gains an LF.
  std::size_t length = content.size();
  for (std::size_t cr = content.find('\r'); cr != std::string_view::npos;
       cr = content.find('\r', cr + 1)) {
    if (cr + 1 == content.size() || content[cr + 1] != '\n') ++length;
  }
  // A final break after a line that is not empty is not walked.
  const std::size_t last = breakBefore(content, content.size());
  if (last > 0) {
    const std::size_t lineEnd = content.size() - last;
    if (lineEnd > 0 && breakBefore(content, lineEnd) == 0) length -= 2;
  }
  return length;
}

void WalkCursor::reset(std::string_view content) {
  content_ = content;
  length_ = walkLength(content);
  position_ = 0;
  offset_ = 0;
  lfDue_ = false;
}

char WalkCursor::next() {
  ++position_;
  if (lfDue_) {
    lfDue_ = false;
    return '\n';
  }
  const char c = content_[offset_++];
  lfDue_ = c == '\r' && (offset_ == content_.size() || content_[offset_] != '\n');
  return c;
}

char WalkCursor::at(std::size_t position) {
  if (position <= position_) {
    position_ = 0;
    offset_ = 0;
    lfDue_ = false;
  }
  while (position_ + 1 < position) next();
  return next();
}

}  // namespace writer
