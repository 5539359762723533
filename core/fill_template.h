#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/value.h"

namespace core {

// Replaces %1..%k by toText of the values ("%%" gives '%'; %1 is not replaced inside %12; text
// inserted for an earlier placeholder is searched for the later ones).
std::string fillTemplate(std::string_view templ, std::span<const Value> values);
inline std::string fillTemplate(std::string_view templ, std::initializer_list<Value> values) {
  return fillTemplate(templ, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace core
