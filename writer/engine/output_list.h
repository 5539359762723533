#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

#include "writer/engine/writer_view.h"

namespace writer {

// The generated G-code lines shown at the right of the window, in order.
class OutputList {
 public:
  explicit OutputList(WriterView& view) : view_(view) {}

  void append(std::string line);
  // Empties the list (nothing stays marked as saved).
  void clear();
  // Marks every line now in the list as saved; removeSaved() takes them out later. Lines
  // appended in between stay.
  void markSaved() { saved_ = lines_.size(); }
  void removeSaved();

  const std::deque<std::string>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }

 private:
  WriterView& view_;
  std::deque<std::string> lines_;
  std::size_t saved_ = 0;
};

}  // namespace writer
