/*
 * Checks in one table that each kind of value reads as text, integer and real.
 */
#include "core/value.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Value, ReadsEveryKindAsEveryOther) {
  const struct {
    Value value;
    const char* text;
    std::int32_t integer;
    double real;
  } cases[] = {
      {Value(), "", 0, 0},         {Value(7), "7", 7, 7},         {Value(7.9), "7.9", 8, 7.9},
      {Value(2.5), "2.5", 2, 2.5}, {Value("7.9"), "7.9", 7, 7.9}, {Value("X-5"), "X-5", 0, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.toText(), c.text);
    EXPECT_EQ(c.value.toInteger(), c.integer) << c.text;
    // The comparison is exact, so the text "7.9" must parse to the very double of the literal 7.9.
    EXPECT_EQ(c.value.toReal(), c.real) << c.text;
  }
}

}  // namespace
}  // namespace core
