/*
 * Makes the text of a value that its slot did not hold, keeps it there in place of the earlier
 * one, and judges whether lookups miss too often.
 */
#include "core/real_text_cache.h"

#include <bit>
#include <cstring>

namespace core {

char* RealTextCache::writeAndKeep(char* out, double value, Slot& slot) {
  static_assert(kLongestText <= kLongestRealText, "a slot is copied whole");
  ++missed_;
  // Judged only on a miss, so the count may have run past 4096 lookups; 3073 misses by then are
  // enough to step aside.
  if (looked_ >= kJudged) {
    if (missed_ > kMostMissed) asideFor_ = kAside;
    looked_ = 0;
    missed_ = 0;
  }
  char* const end = writeReal(out, value);
  const auto length = static_cast<std::size_t>(end - out);
  if (length > kLongestText) return end;
  slot.bits = std::bit_cast<std::uint64_t>(value);
  slot.length = static_cast<std::uint8_t>(length);
  std::memcpy(slot.text, out, length);
  return end;
}

}  // namespace core
