#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace core {

// Bytes appended at the end, some written in place: room() hands out space for more bytes
// without filling it first (as a std::string would on resizing), and grownTo() takes what was
// written into it. Long runs build many short lines this way.
class TextBuffer {
 public:
  // Space for at least bytes more at the end, valid until the next change of the buffer.
  char* room(std::size_t bytes) {
    if (capacity_ - size_ < bytes) reallocate(std::max(2 * capacity_, size_ + bytes));
    return bytes_.get() + size_;
  }
  // The bytes written into room() up to end belong to the text.
  void grownTo(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
  void append(std::string_view text) {
    char* at = room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    size_ += text.size();
  }
  // Removes the first bytes, keeping the rest.
  void eraseFront(std::size_t bytes) {
    std::memmove(bytes_.get(), bytes_.get() + bytes, size_ - bytes);
    size_ -= bytes;
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  void reallocate(std::size_t capacity) {
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace core
