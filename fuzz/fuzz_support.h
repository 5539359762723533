#pragma once

// Helpers shared by the fuzz targets: cutting one input into pieces and failing loudly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The byte that separates the pieces of a structured input (ASCII unit separator): the readers
// give it no meaning, and seed files are easy to write with printf '\x1f'.
inline constexpr char kPieceSeparator = '\x1f';

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every kPieceSeparator; the last of at most maxPieces pieces takes the rest.
inline std::vector<std::string_view> pieces(std::string_view input, std::size_t maxPieces) {
  std::vector<std::string_view> result;
  while (result.size() + 1 < maxPieces) {
    const std::size_t at = input.find(kPieceSeparator);
    if (at == std::string_view::npos) break;
    result.push_back(input.substr(0, at));
    input.remove_prefix(at + 1);
  }
  result.push_back(input);
  return result;
}

// A broken property: the message goes to stderr and abort() makes libFuzzer keep the input.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  if (!detail.empty()) {
    std::fprintf(stderr, "  detail (%zu bytes): %.*s\n", detail.size(),
                 static_cast<int>(detail.size()), detail.data());
  }
  std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
  if (!condition) fail(what, detail);
}

}  // namespace fuzz
