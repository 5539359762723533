/*
 * Checks Formula from the outside: results and rounding, the starting last result, argument
 * reading, failure positions and message texts. Tests that evaluate unpack the outcome through
 * resultOf or failureOf, which record a test failure when it holds the other alternative. The
 * tables print the formula text with a mismatch to tell which case broke.
 */
#include "core/formula.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using Kind = Formula::ResultKind;

// EXPECT_TRUE does not end the test, so a fallback is returned instead of letting std::get throw.
Value resultOf(const Formula::Outcome& outcome) {
  EXPECT_TRUE(std::holds_alternative<Value>(outcome));
  return std::holds_alternative<Value>(outcome) ? std::get<Value>(outcome) : Value();
}

FormulaFailure failureOf(const Formula::Outcome& outcome) {
  EXPECT_TRUE(std::holds_alternative<FormulaFailure>(outcome));
  return std::holds_alternative<FormulaFailure>(outcome) ? std::get<FormulaFailure>(outcome)
                                                         : FormulaFailure();
}

TEST(Formula, EvaluatesTheProgramsFormulas) {
  // The second case runs as 37-74 = -37, /10 = -3.7, +20 = 16.3. The last gives 399.5-799+400 =
  // 0.5, which rounds to the even 0. An empty text counts as 0, so its product vanishes and 5
  // remains.
  const struct {
    const char* text;
    int arguments;
    Kind kind;
    std::vector<Value> values;
    Value expected;
  } cases[] = {
      {"%1-(2*%1) + 196", 1, Kind::Integer, {Value(12.5)}, Value(184)},  // 183.5 to even
      {"((%1-(2*%1))/10)+20", 1, Kind::Real, {Value(37)}, Value(16.3)},
      {"(%1 * %2)+5", 2, Kind::Real, {Value("2"), Value(20.0)}, Value(45.0)},
      {"(%1 * %2)+5", 2, Kind::Real, {Value(""), Value(20.0)}, Value(5.0)},
      {"%1+%2", 2, Kind::Real, {Value(0), Value("35")}, Value(35.0)},
      {"%1 + 1", 1, Kind::Real, {Value(1.0)}, Value(2.0)},
      {"-2*3+1", 0, Kind::Real, {}, Value(-5.0)},
      {"8/4/2", 0, Kind::Real, {}, Value(1.0)},
      {"2e3 - 1.5E+1", 0, Kind::Real, {}, Value(1985.0)},
      {"%1-(2*%1) + %2", 2, Kind::Integer, {Value(399.5), Value("400")}, Value(0)},
  };
  for (const auto& c : cases) {
    Formula formula(c.text, c.arguments, c.kind);
    EXPECT_EQ(resultOf(formula.evaluate(c.values)), c.expected) << c.text;
    EXPECT_EQ(formula.lastResult(), c.expected) << c.text;
  }
}

TEST(Formula, LastResultStartsAtTheDefaultInTheResultKind) {
  EXPECT_EQ(Formula("%1 +1", 1, Kind::Real, -1).lastResult(), Value(-1.0));
  // 2.5 lies halfway between 2 and 3 and goes to the even 2, so the default is rounded as a result
  // would be.
  EXPECT_EQ(Formula("%1", 1, Kind::Integer, 2.5).lastResult(), Value(2));
}

TEST(Formula, ReadsEachArgumentOncePerEvaluation) {
  // The argument text is read as a real once; every occurrence uses that number.
  Formula formula("%1*%1+%1", 1, Kind::Real);
  EXPECT_EQ(resultOf(formula.evaluate({Value("3")})), Value(12.0));
  // 4*4+4 = 20 shows that the 3 read by the first evaluation is not kept.
  EXPECT_EQ(resultOf(formula.evaluate({Value("4")})), Value(20.0));
}

TEST(Formula, ReportsSyntaxErrorsWithTheirPosition) {
  // The End token sits at the text's length, so the 7 characters of "(%1 + 2" give column 8. In
  // "12 13" the second number covers columns 4 to 5, which tells column and lastIndex apart.
  const struct {
    const char* text;
    int arguments;
    int column;
    int lastIndex;
  } cases[] = {
      {"%1 +", 1, 5, 5},     // the end of the text
      {"(%1 + 2", 1, 8, 8},  // missing ')'
      {"%1 ) 2", 1, 4, 4},   // text left over
      {"%2 + 1", 1, 1, 2},   // argument above the count
      {"2 $ 3", 0, 3, 3},    // unexpected character
      {"12 13", 0, 4, 5},    // a number where an operator belongs
  };
  for (const auto& c : cases) {
    Formula formula(c.text, c.arguments, Kind::Real);
    const FormulaFailure failure = failureOf(formula.evaluate({Value(1.0)}));
    EXPECT_EQ(failure.kind, FormulaFailure::Kind::Syntax) << c.text;
    EXPECT_EQ(failure.line, 1) << c.text;
    EXPECT_EQ(failure.column, c.column) << c.text;
    EXPECT_EQ(failure.lastIndex, c.lastIndex) << c.text;
    EXPECT_TRUE(formula.lastResult().isNone()) << c.text;
  }
}

TEST(Formula, ReportsCalculationErrors) {
  Formula division("%1/%2", 2, Kind::Real);
  FormulaFailure failure = failureOf(division.evaluate({Value(1.0), Value(0.0)}));
  EXPECT_EQ(failure.kind, FormulaFailure::Kind::Calculation);
  // The position is that of the "/", not of the zero operand.
  EXPECT_EQ(failure.column, 3);

  Formula tooLarge("(%1 * %2)+5", 2, Kind::Real);
  // 1e999 exceeds the range of a double, so reading %1 at column 2 already fails, before the
  // multiplication.
  failure = failureOf(tooLarge.evaluate({Value("1e999"), Value(20.0)}));
  EXPECT_EQ(failure.kind, FormulaFailure::Kind::Calculation);
  EXPECT_EQ(failure.column, 2);
  EXPECT_TRUE(tooLarge.lastResult().isNone());

  // Here the argument is finite and only the product, 1e400, is too large.
  Formula overflow("%1*%1", 1, Kind::Real);
  EXPECT_EQ(failureOf(overflow.evaluate({Value(1e200)})).kind, FormulaFailure::Kind::Calculation);
}

TEST(Formula, FailureMessagesCarryThePosition) {
  FormulaFailure failure;
  failure.kind = FormulaFailure::Kind::Syntax;
  failure.line = 1;
  // column and lastIndex differ so that a message using the wrong one would not match.
  failure.column = 5;
  failure.lastIndex = 6;
  EXPECT_EQ(failure.writerMessage(),
            "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в строке:позиции - 1:5");
  failure.kind = FormulaFailure::Kind::Calculation;
  EXPECT_EQ(failure.editorMessage(),
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 6");
}

TEST(Formula, RefusesDeepNestingInsteadOfOverflowingTheStack) {
  Formula formula(std::string(100000, '(') + "1" + std::string(100000, ')'), 0, Kind::Real);
  EXPECT_EQ(failureOf(formula.evaluate({})).kind, FormulaFailure::Kind::Syntax);
}

}  // namespace
}  // namespace core
