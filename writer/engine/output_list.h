#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "writer/engine/plot_step.h"
#include "writer/engine/writer_view.h"

namespace writer {

// The generated G-code lines shown at the right of the window, in order, each with the step the
// machine makes for it.
class OutputList {
 public:
  explicit OutputList(WriterView& view) : view_(view) {}

  void append(std::string line, PlotStep step);
  // Empties the list (nothing stays marked as saved).
  void clear();
  // Marks every line now in the list as saved; removeSaved() takes them out later, while they
  // are still shown. Lines appended in between stay, and only they go into the next file.
  void markSaved() { saved_ = lines_.size(); }
  void removeSaved();
  // The lines appended since the last save.
  std::size_t unsavedCount() const { return lines_.size() - saved_; }
  struct Lines {
    std::deque<std::string>::const_iterator first;
    std::deque<std::string>::const_iterator last;
    auto begin() const { return first; }
    auto end() const { return last; }
  };
  Lines unsavedLines() const {
    return {lines_.begin() + static_cast<std::ptrdiff_t>(saved_), lines_.end()};
  }
  // The steps of the unsaved lines, in the same order.
  std::vector<PlotStep> unsavedSteps() const {
    return {steps_.begin() + static_cast<std::ptrdiff_t>(saved_), steps_.end()};
  }

  const std::deque<std::string>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }

 private:
  WriterView& view_;
  std::deque<std::string> lines_;
  std::deque<PlotStep> steps_;  // one per line
  std::size_t saved_ = 0;
};

}  // namespace writer
