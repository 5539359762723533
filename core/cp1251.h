#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core::cp1251 {

// The Unicode character of a Windows-1251 byte (0x98, the one unassigned byte, gives U+FFFD).
char32_t toUnicode(unsigned char byte);

// The Windows-1251 byte of a Unicode character, or '?' when it has none.
unsigned char fromUnicode(char32_t character);

namespace detail {
// The lower-case byte of every byte; defined in cp1251.cpp.
extern const std::array<unsigned char, 256> kLowerCase;
}  // namespace detail

// Lower-case mapping of the code page: ASCII and Cyrillic letters (Ё, Ђ..Џ and А..Я included).
inline unsigned char toLower(unsigned char byte) { return detail::kLowerCase[byte]; }
std::string toLower(std::string_view text);

// Windows-1251 bytes to UTF-8 and back ('?' for characters without a byte).
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);

// The characters of a UTF-8 text that have no Windows-1251 byte (fromUtf8 makes them '?'), each
// once, in the order they first occur, appended to found when not there yet.
void collectOutsideCodePage(std::string_view utf8, std::u32string& found);
// The same for a loaded text file, as decodeTextFile reads it: none when it is not taken as UTF-8.
std::u32string outsideCodePage(std::string_view textFileBytes);
// One character as UTF-8.
std::string characterToUtf8(char32_t character);

// Whether bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// The byte-order mark that may open a UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A loaded text file's bytes as Windows-1251: decoded from UTF-8 when the bytes are valid UTF-8
// with a byte above 127 or a byte-order mark, else taken as they are.
std::string decodeTextFile(std::string_view bytes);

}  // namespace core::cp1251
