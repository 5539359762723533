#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/number_text.h"

namespace core {

// The number texts (formatReal) of the reals written lately, kept by their bits: a run writes
// the same coordinates again and again (every line's Y, and the X of a page of labels printed
// many times), and copying a text is quicker than making it anew. Long texts are made every time.
// Where the coordinates seldom repeat (a hand moves every point), the cache steps aside for a
// while: looking up and keeping texts that are never asked for again would only cost time.
class RealTextCache {
 public:
  // formatReal(value) written at out, which has room for kLongestRealText bytes; returns the
  // end of the text. Inline for a text kept: most coordinates are.
  char* write(char* out, double value) {
    if (asideFor_ > 0) {
      --asideFor_;
      return writeReal(out, value);
    }
    ++looked_;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Fibonacci hashing spreads neighbouring coordinates over the slots.
    Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - std::countr_zero(kSlots))];
    if (slot.length == 0 || slot.bits != bits) return writeAndKeep(out, value, slot);
    std::memcpy(out, slot.text, kLongestText);  // the room is there; a fixed size copies quickly
    return out + slot.length;
  }

 private:
  static constexpr std::size_t kSlots = 4096;
  static constexpr std::size_t kLongestText = 22;
  // Of every kJudged texts looked up, more than kMostMissed not kept send the cache aside for
  // kAside texts.
  static constexpr std::uint32_t kJudged = 4096;
  static constexpr std::uint32_t kMostMissed = 3 * kJudged / 4;
  static constexpr std::uint32_t kAside = 1 << 16;
  struct Slot {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty, as no number text is
    char text[kLongestText] = {};
  };
  char* writeAndKeep(char* out, double value, Slot& slot);

  std::array<Slot, kSlots> slots_{};
  std::uint32_t looked_ = 0;  // texts looked up since the last judgement
  std::uint32_t missed_ = 0;  // of them, those not kept
  std::uint32_t asideFor_ = 0;
};

}  // namespace core
