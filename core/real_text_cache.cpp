#include "core/real_text_cache.h"

#include <bit>
#include <cstring>

#include "core/number_text.h"

namespace core {

char* RealTextCache::write(char* out, double value) {
  static_assert(kLongestText <= kLongestRealText, "a slot is copied whole");
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Fibonacci hashing spreads neighbouring coordinates over the slots.
  Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - std::countr_zero(kSlots))];
  if (slot.length != 0 && slot.bits == bits) {
    std::memcpy(out, slot.text, kLongestText);  // the room is there; a fixed size copies quickly
    return out + slot.length;
  }
  char* const end = writeReal(out, value);
  const auto length = static_cast<std::size_t>(end - out);
  if (length > kLongestText) return end;
  slot.bits = bits;
  slot.length = static_cast<std::uint8_t>(length);
  std::memcpy(slot.text, out, length);
  return end;
}

}  // namespace core
