/*
 * Cuts texts at a separator and strips a character from their ends, returning strings that own
 * their bytes. takeToken() consumes its argument call by call, while splitFields() walks a view
 * and leaves the source as it is.
 */
#include "core/text_cutting.h"

#include <utility>

namespace core {

std::string takeToken(std::string& text, char sep) {
  const std::size_t at = text.find(sep);
  // Without a separator the whole text is the token, and later calls on the emptied text return
  // empty tokens.
  if (at == std::string::npos) return std::exchange(text, std::string());
  std::string token = text.substr(0, at);
  text.erase(0, at + 1);
  return token;
}

std::optional<std::vector<std::string>> splitFields(std::string_view text, char sep, int skip,
                                                    int count) {
  if (text.find(sep) == std::string_view::npos) return std::nullopt;
  std::vector<std::string> fields;
  fields.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  std::size_t from = 0;
  const auto next = [&] {
    if (from > text.size()) return std::string();
    const std::size_t at = text.find(sep, from);
    const std::size_t end = at == std::string_view::npos ? text.size() : at;
    std::string token(text.substr(from, end - from));
    // One past the size marks the text as used up. A position equal to the size still yields the
    // empty token after a final separator, as in "a,".
    from = at == std::string_view::npos ? text.size() + 1 : at + 1;
    return token;
  };
  for (int i = 0; i < skip; ++i) next();
  for (int i = 0; i < count; ++i) fields.push_back(next());
  return fields;
}

std::string trimChar(std::string_view text, char c) {
  const std::size_t first = text.find_first_not_of(c);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(c);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace core
