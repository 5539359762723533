#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace writer {

// The Windows-1251 bytes of a text, kept alive by their holder: a string, or a mapped file that
// lets the parts a walk has passed go from memory, so that a text of any length takes little.
class TextBytes {
 public:
  virtual ~TextBytes() = default;
  virtual std::string_view view() const = 0;
  // Everything before offset has been read and is not needed again soon.
  virtual void passed(std::size_t /*offset*/) {}

  // The characters of the text as it was read (UTF-8) that have no Windows-1251 byte, each once:
  // they stand as '?' in view().
  const std::u32string& outsideCodePage() const { return outsideCodePage_; }
  void setOutsideCodePage(std::u32string characters) { outsideCodePage_ = std::move(characters); }

 private:
  std::u32string outsideCodePage_;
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
