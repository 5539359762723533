/*
 * Converts text between Windows-1251 and UTF-8 one character at a time, with Unicode in between.
 * kHighHalf leads from bytes to Unicode and reverseTable is built from it, so the two directions
 * agree. UTF-8 input is read through decodeUtf8, whose strictness also decides whether a loaded
 * text file counts as UTF-8 at all. Characters without a byte become '?', and outsideCodePage
 * names them for the same input that decodeTextFile would convert.
 */
#include "core/cp1251.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace core::cp1251 {
namespace {

// Unicode of the bytes 0x80..0xFF; 0x98 is unassigned.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Upper-case letters of the high half that are not in the regular А..Я block, with their
// lower-case bytes.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kHighLetterPairs = {{
    {0x80, 0x90},
    {0x81, 0x83},
    {0x8A, 0x9A},
    {0x8C, 0x9C},
    {0x8D, 0x9D},
    {0x8E, 0x9E},
    {0x8F, 0x9F},
    {0xA1, 0xA2},
    {0xA3, 0xBC},
    {0xA5, 0xB4},
    {0xA8, 0xB8},
    {0xAA, 0xBA},
    {0xAF, 0xBF},
    {0xB2, 0xB3},
    {0xBD, 0xBE},
}};

// Starts as the identity, so bytes that are not upper-case letters map to themselves, then
// overwrites the capitals. In both regular blocks the small letter lies 32 higher, as 0xC0 to
// 0xE0; the scattered letters need the pair list.
constexpr std::array<unsigned char, 256> makeLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<unsigned char>(b + 32);
  for (int b = 0xC0; b <= 0xDF; ++b) table[b] = static_cast<unsigned char>(b + 32);
  for (auto [upper, lower] : kHighLetterPairs) table[upper] = lower;
  return table;
}

const std::unordered_map<char32_t, unsigned char>& reverseTable() {
  static const std::unordered_map<char32_t, unsigned char> table = [] {
    std::unordered_map<char32_t, unsigned char> map;
    for (int b = 0x80; b <= 0xFF; ++b) {
      // Leaving out 0x98 keeps U+FFFD out of the map, so fromUnicode answers '?' for it instead of
      // an unassigned byte.
      if (b != 0x98) map.emplace(kHighHalf[b - 0x80], static_cast<unsigned char>(b));
    }
    return map;
  }();
  return table;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+0416 becomes 0xD0 0x96: the top five bits, 0x10, go into the lead byte and the low six,
    // 0x16, into the second.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at i; returns the character and advances i, or returns nothing
// (leaving i) when the bytes there are not a well-formed sequence.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return ++i, char32_t{lead};
  int length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop reads on, so a sequence cut off by the end of the text is refused
  // without reading past it.
  if (i + length > s.size()) return std::nullopt;
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum refuses overlong forms: 0xC0 0x80 would give 0, which belongs in one byte. 0xED
  // 0xA0 0x80 gives 0xD800, a surrogate, and is refused too.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += length;
  return c;
}

}  // namespace

namespace detail {
// The initializer is a constant expression, so the table is filled before any start-up code in
// another source file can call toLower.
extern const std::array<unsigned char, 256> kLowerCase = makeLowerTable();
}  // namespace detail

char32_t toUnicode(unsigned char byte) { return byte < 0x80 ? byte : kHighHalf[byte - 0x80]; }

unsigned char fromUnicode(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  const auto& table = reverseTable();
  const auto found = table.find(character);
  return found == table.end() ? '?' : found->second;
}

std::string toLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(toLower(static_cast<unsigned char>(c)));
  return lower;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes suit Cyrillic letters; a text with many three-byte characters, such as U+2116, just
  // makes the string grow.
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) appendUtf8(out, toUnicode(b));
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (const auto c = decodeUtf8(utf8, i)) {
      out.push_back(static_cast<char>(fromUnicode(*c)));
    } else {
      out.push_back('?');
      // Only one byte is skipped, so reading resumes at the next possible start. A text ending in
      // 0xE4 0xB8 therefore gives two question marks, one for each byte.
      ++i;
    }
  }
  return out;
}

void collectOutsideCodePage(std::string_view utf8, std::u32string& found) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = decodeUtf8(utf8, i);
    if (!c) {
      ++i;
      continue;
    }
    // fromUnicode answers '?' both for a real question mark and for a missing character, so the
    // real one is ruled out first.
    if (*c != U'?' && fromUnicode(*c) == '?' && found.find(*c) == std::u32string::npos) {
      found.push_back(*c);
    }
  }
}

std::u32string outsideCodePage(std::string_view textFileBytes) {
  std::u32string found;
  if (!isUtf8(textFileBytes)) return found;
  // The mark decodes to U+FEFF, which has no byte in the code page and would otherwise be reported
  // as lost.
  if (textFileBytes.starts_with(kByteOrderMark)) textFileBytes.remove_prefix(kByteOrderMark.size());
  collectOutsideCodePage(textFileBytes, found);
  return found;
}

std::string characterToUtf8(char32_t character) {
  std::string out;
  appendUtf8(out, character);
  return out;
}

bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (!decodeUtf8(bytes, i)) return false;
  }
  return true;
}

std::string decodeTextFile(std::string_view bytes) {
  // The whole text is tested before the mark is looked at, so a mark followed by Windows-1251
  // bytes stays in the result.
  if (!isUtf8(bytes)) return std::string(bytes);  // not UTF-8: Windows-1251 bytes
  if (bytes.starts_with(kByteOrderMark)) return fromUtf8(bytes.substr(kByteOrderMark.size()));
  // Pure ASCII is the same in both encodings and is copied without decoding.
  const bool anyHigh = std::any_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return anyHigh ? fromUtf8(bytes) : std::string(bytes);
}

}  // namespace core::cp1251
