#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_buffer.h"
#include "writer/engine/output/plot_step.h"
#include "writer/engine/ports/writer_view.h"

namespace writer {

// The generated G-code lines shown at the right of the window, in order, each with the step the
// machine makes for it. The lines are kept as a file
// holds them, each followed by CR LF in one text, so a long run appends without a text per line
// and a save writes the unsaved lines as they stand.
class OutputList {
 public:
  explicit OutputList(WriterView& view) : view_(view) {}

  void append(std::string_view line, PlotStep step) {
    appendWritten([&](core::TextBuffer& text, PlotStep& lineStep) {
      text.append(line);
      lineStep = step;
    });
  }
  // Appends the line that write appends to the text it is given (and nothing else), with the
  // step it sets: a long run writes its lines and steps in place.
  template <typename WriteLine>
  void appendWritten(WriteLine&& write) {
    const std::size_t start = text_.size();
    Line& line = lines_.emplace_back();
    line.start = start;
    write(text_, line.step);
    const std::size_t end = text_.size();
    text_.append("\r\n");
    view_.outputLineAppended(std::string_view(text_.view().data() + start, end - start));
  }
  // Empties the list (nothing stays marked as saved).
  void clear();
  // Marks every line now in the list as saved; removeSaved() takes them out later, while they
  // are still shown. Lines appended in between stay, and only they go into the next file.
  void markSaved() { saved_ = lines_.size(); }
  void removeSaved();
  // The lines appended since the last save.
  std::size_t unsavedCount() const { return lines_.size() - saved_; }
  // The unsaved lines, each followed by CR LF: the bytes of their file.
  std::string_view unsavedText() const;
  // The steps of the unsaved lines, in the same order.
  std::vector<PlotStep> unsavedSteps() const;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // Line index (without its CR LF); index must be below size().
  std::string_view line(std::size_t index) const;

  // The lines in order, for reading them like a container.
  class Lines {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = std::string_view;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = std::string_view;
      iterator() = default;
      iterator(const OutputList* list, std::size_t index) : list_(list), index_(index) {}
      std::string_view operator*() const { return list_->line(index_); }
      iterator& operator++() {
        ++index_;
        return *this;
      }
      iterator operator++(int) { return iterator(list_, index_++); }
      bool operator==(const iterator& other) const { return index_ == other.index_; }

     private:
      const OutputList* list_ = nullptr;
      std::size_t index_ = 0;
    };
    explicit Lines(const OutputList& list) : list_(&list) {}
    iterator begin() const { return {list_, 0}; }
    iterator end() const { return {list_, list_->size()}; }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    std::string_view front() const { return list_->line(0); }
    std::string_view back() const { return list_->line(list_->size() - 1); }
    std::string_view operator[](std::size_t index) const { return list_->line(index); }

   private:
    const OutputList* list_;
  };
  Lines lines() const { return Lines(*this); }

 private:
  WriterView& view_;
  core::TextBuffer text_;  // every line followed by CR LF
  struct Line {
    std::size_t start;  // where the line begins in text_
    PlotStep step;
  };
  std::vector<Line> lines_;
  std::size_t saved_ = 0;  // the first saved_ lines are saved
};

}  // namespace writer
