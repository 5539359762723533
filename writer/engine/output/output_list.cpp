/*
 * Keeps the start offsets in lines_ in step with the text they index, so dropping the saved lines
 * or slicing out the unsaved rest needs no search for line ends.
 */
#include "writer/engine/output/output_list.h"

#include <algorithm>

namespace writer {

void OutputList::clear() {
  text_.clear();
  lines_.clear();
  saved_ = 0;
  view_.outputCleared();
}

void OutputList::removeSaved() {
  const std::size_t count = std::min(saved_, lines_.size());
  saved_ = 0;
  if (count == 0) return;
  // When every line is saved no later line marks the cut, so the whole text goes.
  const std::size_t bytes = count < lines_.size() ? lines_[count].start : text_.size();
  text_.eraseFront(bytes);
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  // With starts 0, 4 and 8 and two lines saved, 8 bytes go and the third line now starts at 0.
  for (Line& line : lines_) line.start -= bytes;
  view_.outputLinesRemoved(count);
}

std::string_view OutputList::unsavedText() const {
  if (saved_ >= lines_.size()) return {};
  return text_.view().substr(lines_[saved_].start);
}

std::string_view OutputList::line(std::size_t index) const {
  const std::size_t start = lines_[index].start;
  const std::size_t end = index + 1 < lines_.size() ? lines_[index + 1].start : text_.size();
  return text_.view().substr(start, end - start - 2);
}

std::vector<PlotStep> OutputList::unsavedSteps() const {
  std::vector<PlotStep> steps;
  steps.reserve(unsavedCount());
  for (std::size_t index = saved_; index < lines_.size(); ++index) {
    steps.push_back(lines_[index].step);
  }
  return steps;
}

}  // namespace writer
