/*
 * Removes and reads G-code lines kept in one text, where starts_ holds each line's byte offset and
 * steps_ its step, both under the same index.
 */
#include "writer/engine/output_list.h"

#include <algorithm>

namespace writer {

void OutputList::clear() {
  text_.clear();
  starts_.clear();
  steps_.clear();
  saved_ = 0;
  view_.outputCleared();
}

// With starts 0, 10 and 25 and two lines saved, 25 bytes go and the third line's start becomes 0.
void OutputList::removeSaved() {
  const std::size_t count = std::min(saved_, starts_.size());
  saved_ = 0;
  if (count == 0) return;
  const std::size_t bytes = count < starts_.size() ? starts_[count] : text_.size();
  text_.eraseFront(bytes);
  starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(count));
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t& start : starts_) start -= bytes;
  view_.outputLinesRemoved(count);
}

std::string_view OutputList::unsavedText() const {
  if (saved_ >= starts_.size()) return {};
  return text_.view().substr(starts_[saved_]);
}

// Leaves off the two bytes that end the line; index must be below the line count.
std::string_view OutputList::line(std::size_t index) const {
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  return text_.view().substr(starts_[index], end - starts_[index] - 2);
}

}  // namespace writer
