#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The text up to the first sep; the text becomes what follows it (or empty when sep is absent).
std::string takeToken(std::string& text, char sep);

// Nothing when the text has no sep; else skip tokens are dropped and count tokens are taken
// (empty texts past the end).
std::optional<std::vector<std::string>> splitFields(std::string_view text, char sep, int skip,
                                                    int count);

// Removes every leading and trailing c.
std::string trimChar(std::string_view text, char c = ' ');

}  // namespace core
