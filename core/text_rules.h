#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace core {

// Replaces %1..%k by toText of the values ("%%" gives '%'; %1 is not replaced inside %12; text
// inserted for an earlier placeholder is searched for the later ones).
std::string fillTemplate(std::string_view templ, std::span<const Value> values);
inline std::string fillTemplate(std::string_view templ, std::initializer_list<Value> values) {
  return fillTemplate(templ, std::span<const Value>(values.begin(), values.size()));
}

// Whole-text wildcard match: '*' any run, '?' one character, '#' one digit. With ignoreCase both
// sides are lower-cased with the Windows-1251 mapping first. Linear in practice for any input.
bool matchMask(std::string_view text, std::string_view mask, bool ignoreCase);

// The text up to the first sep; the text becomes what follows it (or empty when sep is absent).
std::string takeToken(std::string& text, char sep);

// Nothing when the text has no sep; else skip tokens are dropped and count tokens are taken
// (empty texts past the end).
std::optional<std::vector<std::string>> splitFields(std::string_view text, char sep, int skip,
                                                    int count);

// Removes every leading and trailing c.
std::string trimChar(std::string_view text, char c = ' ');

enum class Relation { Equal, Less, Greater, LessOrEqual, GreaterOrEqual, NotEqual };

// a relation b; the kind of a decides how b is read (see the value rules).
bool compareValues(const Value& a, const Value& b, Relation relation);

}  // namespace core
