#pragma once

#include <cstdint>

namespace hand {

// A stream of random numbers that depends on nothing but its key: the same key gives the same
// numbers on every build and machine. The generator is SplitMix64 and the mappings to ranges are
// written here with integer and IEEE arithmetic only, so that no library's distributions (which
// differ between implementations) decide a single bit.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t key) : state_(key) {}
  // The stream of one thing (a glyph, a line) of a run: the run's seed, what kind of thing it
  // is, and its number.
  RandomStream(std::uint64_t seed, std::uint64_t kind, std::uint64_t index)
      : state_(mix(mix(seed ^ (kind * 0xD1B54A32D192ED03u)) ^ index)) {}

  std::uint64_t next();
  // A real in [0, 1): the top 53 bits of the next number.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // A real in [-1, 1).
  double symmetric() { return unit() * 2 - 1; }
  // A whole number in [0, count) for count >= 1, each as likely as the others (the next
  // number scaled by a 128-bit product; the few values that would favour some results are
  // drawn again).
  std::uint64_t below(std::uint64_t count);

  // The SplitMix64 finaliser: a bijection that spreads every bit of its input over the result.
  static std::uint64_t mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
  }

 private:
  std::uint64_t state_;
};

// A real in [-1, 1) for a key, without a stream: for noise read at any position.
inline double symmetricOf(std::uint64_t key) {
  return static_cast<double>(RandomStream::mix(key) >> 11) * 0x1.0p-52 - 1;
}

}  // namespace hand
