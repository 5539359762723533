/*
 * Compares two values when the left one is not a real; its kind decides how the right one is read.
 * Texts are equal only byte for byte but are ordered with ASCII case folded, so "abc" against
 * "ABC" is both NotEqual and LessOrEqual.
 */
#include "core/compare_values.h"

#include <algorithm>

namespace core {
namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Byte order with only the ASCII letters a..z folded to upper case; a prefix is the smaller.
int compareFolded(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned bytes put 0x80 and above after ASCII even where char is signed.
    const auto x = static_cast<unsigned char>(upperAscii(a[i]));
    const auto y = static_cast<unsigned char>(upperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool compareNonRealValue(const Value& a, const Value& b, Relation relation) {
  switch (a.kind()) {
    case Value::Kind::None:
      // The relation is not looked at: two empty values answer true even for Less.
      return b.isNone();
    case Value::Kind::Integer:
      return relate(a.toInteger(), b.toInteger(), relation);
    case Value::Kind::Real:
      return compareValues(a, b, relation);
    case Value::Kind::Text: {
      const std::string left = a.toText();
      const std::string right = b.toText();
      if (relation == Relation::Equal) return left == right;
      if (relation == Relation::NotEqual) return left != right;
      return relate(compareFolded(left, right), 0, relation);
    }
  }
  return false;
}

}  // namespace core
