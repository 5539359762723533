#include "writer/engine/text/walk_cursor.h"

#include <algorithm>

namespace writer {
namespace {

// Whether content[0, end) ends with a line break (CR LF or a lone CR); its length, or 0.
std::size_t breakBefore(std::string_view content, std::size_t end) {
  if (end >= 2 && content[end - 2] == '\r' && content[end - 1] == '\n') return 2;
  if (end >= 1 && content[end - 1] == '\r') return 1;
  return 0;
}

}  // namespace

std::size_t walkLength(std::string_view content,
                       const std::function<void(std::size_t offset)>& passed) {
  // Every lone CR gains an LF. Counted in pieces, after each of which passed learns how far the
  // count has read.
  constexpr std::size_t kPiece = 4 << 20;
  std::size_t length = content.size();
  for (std::size_t at = 0; at < content.size(); at += kPiece) {
    const std::size_t end = std::min(content.size(), at + kPiece);
    const std::string_view upToEnd = content.substr(0, end);
    for (std::size_t cr = upToEnd.find('\r', at); cr != std::string_view::npos;
         cr = upToEnd.find('\r', cr + 1)) {
      if (cr + 1 == content.size() || content[cr + 1] != '\n') ++length;
    }
    if (passed) passed(end);
  }
  // A final break after a line that is not empty is not walked.
  const std::size_t last = breakBefore(content, content.size());
  if (last > 0) {
    const std::size_t lineEnd = content.size() - last;
    if (lineEnd > 0 && breakBefore(content, lineEnd) == 0) length -= 2;
  }
  return length;
}

void WalkCursor::reset(std::string_view content,
                       const std::function<void(std::size_t offset)>& passed) {
  content_ = content;
  length_ = walkLength(content, passed);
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
