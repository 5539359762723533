#pragma once

#include "core/value.h"

namespace core {

enum class Relation { Equal, Less, Greater, LessOrEqual, GreaterOrEqual, NotEqual };

// a relation b; the kind of a decides how b is read (see the value rules).
bool compareValues(const Value& a, const Value& b, Relation relation);

}  // namespace core
