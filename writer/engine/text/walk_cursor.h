#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace writer {

// The walk text of a content (walkTextOf), read in place without building it: its length, and
// its characters one after another. The walk text is the content with every lone CR followed by
// an LF, cut before a single final line break.
class WalkCursor {
 public:
  // Starts over on a content, which must outlive the cursor's use; passed as for walkLength.
  void reset(std::string_view content, const std::function<void(std::size_t offset)>& passed = {});

  std::size_t length() const { return length_; }
  // The character at position (1 to length). Quick when position follows the one asked before;
  // any other position is walked to from the start.
  char at(std::size_t position);
  // How far into the content the cursor has read.
  std::size_t contentOffset() const { return offset_; }

 private:
  char next();

  std::string_view content_;
  std::size_t length_ = 0;
  // The cursor stands after walk position position_, at offset_ in the content; lfDue_ when the
  // LF walked after a lone CR comes next.
  std::size_t position_ = 0;
  std::size_t offset_ = 0;
  bool lfDue_ = false;
};

// The length of the walk text of content. passed, when given, learns every few megabytes how far
// into the content the count has read.
std::size_t walkLength(std::string_view content,
                       const std::function<void(std::size_t offset)>& passed = {});

}  // namespace writer
