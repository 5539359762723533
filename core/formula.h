#pragma once

#include <memory>
#include <span>
#include <string>
#include <variant>

#include "value.h"

namespace core {

// Why an evaluation gave no result, and where in the formula text it was noticed.
struct FormulaFailure {
  enum class Kind { Syntax, Calculation };
  Kind kind = Kind::Syntax;
  int line = 1;       // 1-based line of the offending token
  int column = 1;     // 1-based column where the offending token starts
  int lastIndex = 1;  // 1-based index of the token's last character (the editor's position)

  // The writer's message text: "...Обнаружена в строке:позиции - line:column".
  std::string writerMessage() const;
  // The editor's message text: "...Обнаружена в позиции lastIndex".
  std::string editorMessage() const;
};

// Caption of the box that shows a formula failure.
inline constexpr const char* kFormulaFailureCaption = "String-Debug";

// A formula such as "(%1 * %2)+5": numbers, %n arguments, + - * / and parentheses in double
// arithmetic. Each argument is read (toReal) once per evaluation.
class Formula {
 public:
  enum class ResultKind { Integer, Real };
  using Outcome = std::variant<Value, FormulaFailure>;

  Formula(std::string text, int argumentCount, ResultKind resultKind, double defaultResult = 0);
  ~Formula();
  Formula(Formula&&) noexcept;
  Formula& operator=(Formula&&) noexcept;

  // The result (an integer Value rounded half to even, or a real Value) or the failure.
  // A failure leaves lastResult() as none.
  Outcome evaluate(std::span<const Value> arguments);
  Outcome evaluate(std::initializer_list<Value> arguments) {
    return evaluate(std::span<const Value>(arguments.begin(), arguments.size()));
  }
  // The same with arguments that are numbers already: what toReal of the values would give,
  // read once by the caller for a formula evaluated at every command.
  Outcome evaluate(std::span<const double> arguments);

  // The last result; the default result (in the result kind) before the first evaluation.
  const Value& lastResult() const { return lastResult_; }

 private:
  template <typename ReadArgument>
  Outcome run(ReadArgument readArgument);
  // The program, parsed at the first use.
  struct Parsed;
  Parsed& parsed();

  // Constant after construction.
  std::string text_;
  int argumentCount_;
  ResultKind resultKind_;
  // State.
  std::unique_ptr<Parsed> parsed_;  // built at the first evaluation
  Value lastResult_;
};

}  // namespace core
