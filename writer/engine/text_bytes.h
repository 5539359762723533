#pragma once

#include <string>
#include <string_view>

namespace writer {

// The Windows-1251 bytes of a text, kept alive by their holder: a string, or a mapped file that
// lets the parts a walk has passed go from memory, so that a text of any length takes little.
class TextBytes {
 public:
  virtual ~TextBytes() = default;
  virtual std::string_view view() const = 0;
  // Everything before offset has been read and is not needed again soon.
  virtual void passed(std::size_t /*offset*/) {}
};

// Bytes held in a string.
class StringTextBytes final : public TextBytes {
 public:
  explicit StringTextBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view view() const override { return bytes_; }
  const std::string& string() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace writer
