#pragma once

#include "core/value.h"

namespace core {

enum class Relation { Equal, Less, Greater, LessOrEqual, GreaterOrEqual, NotEqual };

template <typename T>
bool relate(const T& a, const T& b, Relation relation) {
  switch (relation) {
    case Relation::Equal:
      return a == b;
    case Relation::Less:
      return a < b;
    case Relation::Greater:
      return a > b;
    case Relation::LessOrEqual:
      return a <= b;
    case Relation::GreaterOrEqual:
      return a >= b;
    case Relation::NotEqual:
      return a != b;
  }
  return false;
}

// a relation b for a that is not a real; see compareValues.
bool compareNonRealValue(const Value& a, const Value& b, Relation relation);

// a relation b; the kind of a decides how b is read (see the value rules). Inline for a real: the
// layout compares coordinates at every command.
inline bool compareValues(const Value& a, const Value& b, Relation relation) {
  if (a.kind() == Value::Kind::Real) return relate(a.toReal(), b.toReal(), relation);
  return compareNonRealValue(a, b, relation);
}

}  // namespace core
