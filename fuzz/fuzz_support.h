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

// A settings file from "sh ms-int otstup x y flag kod-opus kod-pod" separated by spaces, of which
// the input gives at most the first `given`; the others keep their initial values.
inline std::string settingsFile(std::string_view fields, std::size_t given) {
  constexpr std::size_t kCount = 8;
  const char* keys[kCount] = {"sh", "ms-int",         "otstup",   "x",
                              "y",  "flag avto sohr", "kod-opus", "kod-pod"};
  std::string values[kCount] = {"1", "20", "35", "300", "400", "0", "Z1", "Z4"};
  for (std::size_t i = 0; i < given && i < kCount && !fields.empty(); ++i) {
    const std::size_t space = fields.find(' ');
    values[i] = std::string(fields.substr(0, space));
    fields.remove_prefix(space == std::string_view::npos ? fields.size() : space + 1);
  }
  std::string ini = "[params]\r\n";
  for (std::size_t i = 0; i < kCount; ++i) ini += std::string(keys[i]) + "=" + values[i] + "\r\n";
  return ini;
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
  if (!condition) fail(what, detail);
}

}  // namespace fuzz
