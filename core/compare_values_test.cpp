/*
 * Runs compareValues over a table of value pairs, each with a relation and the expected answer,
 * with none, text, integer and real values on the left.
 */
#include "core/compare_values.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(CompareValues, TheKindOfTheLeftValueDecides) {
  using R = Relation;
  // Swapping a pair can change how it is compared, since only the left kind counts: 0 against 0.4
  // compares integers, 0.0 against 0.4 compares reals. "\r\n" sorts before "255" because 0x0D is
  // below '2'.
  const struct {
    Value a;
    Value b;
    R relation;
    bool answer;
  } cases[] = {
      {Value(), Value(), R::Equal, true},
      {Value(), Value(), R::Less, true},
      {Value(), Value(""), R::Equal, false},
      {Value(), Value(""), R::NotEqual, false},
      {Value("abc"), Value("ABD"), R::Less, true},
      {Value("abc"), Value("ABC"), R::Equal, false},
      {Value("abc"), Value("ABC"), R::LessOrEqual, true},
      {Value("ab"), Value("abc"), R::Less, true},
      {Value("\r\n"), Value("255"), R::Less, true},
      {Value("255\r\n"), Value("255"), R::Less, false},
      {Value(0), Value(0.4), R::GreaterOrEqual, true},  // 0.4 read as the integer 0
      {Value(0.0), Value(0.4), R::GreaterOrEqual, false},
      {Value(300.0), Value(300.0), R::GreaterOrEqual, true},
      {Value(-1.0), Value("0"), R::Less, true},
      {Value(0), Value(), R::Less, false},
      {Value(16.0), Value(16), R::LessOrEqual, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareValues(c.a, c.b, c.relation), c.answer)
        << c.a.toText() << " vs " << c.b.toText();
  }
}

}  // namespace
}  // namespace core
