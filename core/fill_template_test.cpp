#include "core/fill_template.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

TEST(FillTemplate, ReplacesPlaceholdersInOrder) {
  const struct {
    const char* templ;
    std::vector<Value> values;
    const char* expected;
  } cases[] = {
      {"G1 X%1 Y%2", {Value(12.5), Value(20.0)}, "G1 X12.5 Y20"},
      {"%1\\G-c\\%2.nc", {Value("/home/"), Value(1.0)}, "/home/\\G-c\\1.nc"},
      {"100%% %1", {Value(5)}, "100% 5"},
      {"%%1", {Value(5)}, "%1"},
      {"%12 %1", {Value("a")}, "%12 a"},           // %1 is not replaced inside %12
      {"%2%1", {Value("3"), Value("b")}, "b3"},    // a digit inserted for %1 does not hide %2
      {"%1", {Value("x%2y"), Value("Z")}, "xZy"},  // inserted text is searched for later ones
      {"%1|%1", {Value("%1")}, "%1|%1"},           // but not for the same placeholder
      {"[%1]", {Value()}, "[]"},
      {"%1  ", {Value("G0")}, "G0  "},
      {"%3", {Value(1)}, "%3"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.templ, c.values), c.expected) << c.templ;
}

}  // namespace
}  // namespace core
