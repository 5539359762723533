#pragma once

#include <string_view>

namespace core {

// Whole-text wildcard match: '*' any run, '?' one character, '#' one digit. With ignoreCase both
// sides are lower-cased with the Windows-1251 mapping first. Linear in practice for any input.
bool matchMask(std::string_view text, std::string_view mask, bool ignoreCase);

}  // namespace core
