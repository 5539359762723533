#pragma once

#include <array>
#include <cstdint>

namespace core {

// The number texts (formatReal) of the reals written lately, kept by their bits: a run writes
// the same few hundred coordinates again and again, and copying a text is quicker than making
// it anew. Long texts are made every time.
class RealTextCache {
 public:
  // formatReal(value) written at out, which has room for kLongestRealText bytes; returns the
  // end of the text.
  char* write(char* out, double value);

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kLongestText = 22;
  struct Slot {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty, as no number text is
    char text[kLongestText] = {};
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace core
