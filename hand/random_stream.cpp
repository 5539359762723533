#include "hand/random_stream.h"

namespace hand {

std::uint64_t RandomStream::next() {
  state_ += 0x9E3779B97F4A7C15u;
  return mix(state_);
}

std::uint64_t RandomStream::below(std::uint64_t count) {
  __extension__ typedef unsigned __int128 Wide;  // GCC's and clang's 128-bit integer
  // Of the 2^64 numbers, 2^64 mod count would land on the low results once too often.
  const std::uint64_t unfair = (0 - count) % count;
  for (;;) {
    const Wide product = static_cast<Wide>(next()) * count;
    if (static_cast<std::uint64_t>(product) >= unfair) {
      return static_cast<std::uint64_t>(product >> 64);
    }
  }
}

}  // namespace hand
