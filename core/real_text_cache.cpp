#include "core/real_text_cache.h"

#include <bit>

#include "core/number_text.h"

namespace core {

void RealTextCache::append(std::string& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Fibonacci hashing spreads neighbouring coordinates over the slots.
  Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - std::countr_zero(kSlots))];
  if (slot.length != 0 && slot.bits == bits) {
    out.append(slot.text, slot.length);
    return;
  }
  const std::size_t start = out.size();
  appendReal(out, value);
  const std::size_t length = out.size() - start;
  if (length > kLongestText) return;
  slot.bits = bits;
  slot.length = static_cast<std::uint8_t>(length);
  out.copy(slot.text, length, start);
}

}  // namespace core
