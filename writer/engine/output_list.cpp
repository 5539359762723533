#include "writer/engine/output_list.h"

namespace writer {

void OutputList::append(std::string line, PlotStep step) {
  lines_.push_back(std::move(line));
  steps_.push_back(step);
  view_.outputLineAppended(lines_.back());
}

void OutputList::clear() {
  lines_.clear();
  steps_.clear();
  saved_ = 0;
  view_.outputCleared();
}

void OutputList::removeSaved() {
  const std::size_t count = std::min(saved_, lines_.size());
  saved_ = 0;
  if (count == 0) return;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count));
  view_.outputLinesRemoved(count);
}

}  // namespace writer
