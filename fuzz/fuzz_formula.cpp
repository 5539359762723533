// Formula evaluation against a separate recursive evaluator that works on the text directly:
// the same result or the same kind of failure, the integer kind the rounded real result, the
// same outcome when evaluated again, and a failure position inside the text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/formula.h"
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

// The formula text comes first among the pieces, so the input is split into one more than this.
constexpr std::size_t kMaxArguments = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Evaluates while it parses. A syntax error anywhere wins over a calculation error, which the
// formula only meets when it runs the parsed text.
class Reference {
 public:
  // Keeps a view and a reference, not copies, so the text and the arguments must outlive the
  // object.
  Reference(std::string_view text, const std::vector<double>& arguments)
      : text_(text), arguments_(arguments) {}

  // At most one flag is set, and the value stays 0 when either is.
  struct Result {
    bool syntaxError = false;
    bool calculationError = false;
    double value = 0;
  };

  Result run() {
    Result result;
    const double value = expression(0);
    skipBlanks();
    // Text left over is a syntax error too: "1 2" stops before the 2. For "1/0)" both failures are
    // noted and the syntax error wins.
    if (failed_ || at_ != text_.size()) {
      result.syntaxError = true;
    } else if (calculationFailed_) {
      result.calculationError = true;
    } else {
      result.value = value;
    }
    return result;
  }

 private:
  // A line break is not a blank here, so it ends up as a syntax error.
  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  char peek() {
    skipBlanks();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  // The 0 is only a filler that lets the callers unwind; the flag carries the failure.
  double syntaxError() {
    failed_ = true;
    return 0;
  }
  double calculated(double value) {
    // Notes the failure but lets parsing go on, since a syntax error may still follow and would
    // take precedence.
    if (!std::isfinite(value)) calculationFailed_ = true;
    return value;
  }

  double expression(int depth) {
    // The outermost call has depth 0, so 256 nested parentheses pass and the 257th fails.
    if (depth > 256) return syntaxError();
    const char sign = peek();
    // One sign is accepted, and only at the start of an expression: "(-3)" is valid, "2*-3" and
    // "--3" are not.
    if (sign == '+' || sign == '-') ++at_;
    double value = term(depth);
    // The sign applies to the whole first term, so "-2*3" is 6 negated.
    if (sign == '-') value = calculated(-value);
    while (!failed_ && (peek() == '+' || peek() == '-')) {
      // The peek in the condition has already skipped the blanks, so the position is on the
      // operator. Working left to right, 10-4-3 gives 6, then 3.
      const char op = text_[at_++];
      const double right = term(depth);
      value = calculated(op == '+' ? value + right : value - right);
    }
    return value;
  }

  double term(int depth) {
    double value = factor(depth);
    while (!failed_ && (peek() == '*' || peek() == '/')) {
      const char op = text_[at_++];
      const double right = factor(depth);
      // Any zero divisor fails, 0/0 included, yet the parse continues: "1/0+(" is still a syntax
      // error.
      if (op == '/' && right == 0) calculationFailed_ = true;
      value = calculated(op == '*' ? value * right : value / right);
    }
    return value;
  }

  double factor(int depth) {
    if (failed_) return 0;
    const char c = peek();
    if (isDigit(c)) return calculated(number());
    if (c == '%' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1])) {
      std::size_t end = at_ + 1;
      std::uint64_t n = 0;
      while (end < text_.size() && isDigit(text_[end])) {
        // Growth stops once n reaches 100, so a long digit run cannot overflow: "%12345" stays at
        // 123, which is beyond the argument count anyway. Leading zeros are accepted, so "%01" is
        // the first argument.
        if (n < 100) n = n * 10 + static_cast<std::uint64_t>(text_[end] - '0');
        ++end;
      }
      at_ = end;
      // Arguments count from 1, so "%0" is an error like a number past the last argument.
      if (n < 1 || n > arguments_.size()) return syntaxError();
      return calculated(arguments_[n - 1]);
    }
    if (c == '(') {
      ++at_;
      const double value = expression(depth + 1);
      if (failed_ || peek() != ')') return syntaxError();
      ++at_;
      return value;
    }
    return syntaxError();
  }

  // Digits, an optional point with digits, an optional exponent with at least one digit.
  double number() {
    // Starts on a digit, as the caller has checked, so ".5" never gets here, while "1." is
    // accepted.
    const std::size_t start = at_;
    while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      std::size_t k = at_ + 1;
      if (k < text_.size() && (text_[k] == '+' || text_[k] == '-')) ++k;
      // The exponent is taken only if a digit follows. In "1e+" the position stays at the "e",
      // which no rule accepts afterwards, so the formula is a syntax error.
      if (k < text_.size() && isDigit(text_[k])) {
        while (k < text_.size() && isDigit(text_[k])) ++k;
        at_ = k;
      }
    }
    return core::parseReal(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  const std::vector<double>& arguments_;
  std::size_t at_ = 0;
  bool failed_ = false;
  bool calculationFailed_ = false;
};

// The second test makes 0 and -0 equal, which differ in their bytes.
bool sameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; }

void checkFailurePosition(const core::FormulaFailure& failure, std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  fuzz::check(failure.line >= 1 && failure.line <= lines, "failure line inside the text", text);
  // The limit is one past the size, so a failure may point just behind the last character: 3 for
  // the text "1+".
  fuzz::check(failure.column >= 1 && static_cast<std::size_t>(failure.column) <= text.size() + 1,
              "failure column inside the text", text);
  fuzz::check(
      failure.lastIndex >= 1 && static_cast<std::size_t>(failure.lastIndex) <= text.size() + 1,
      "failure index inside the text", text);
  fuzz::check(!failure.writerMessage().empty() && !failure.editorMessage().empty(),
              "failure messages");
}

}  // namespace

// The input is the formula text, then up to four argument texts, separated by 0x1f.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::pieces(fuzz::asText(data, size), kMaxArguments + 1);
  const std::string text(parts[0]);
  std::vector<core::Value> arguments;
  std::vector<double> reals;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    arguments.emplace_back(parts[i]);
    // Taken from the same value the formula receives, so both sides start from one conversion of
    // the text.
    reals.push_back(arguments.back().toReal());
  }
  const int count = static_cast<int>(arguments.size());

  const Reference::Result expected = Reference(text, reals).run();
  core::Formula real(text, count, core::Formula::ResultKind::Real, 7.5);
  core::Formula integer(text, count, core::Formula::ResultKind::Integer, 7.5);
  // The integer kind rounds its default as well: 7.5 lies halfway and goes to the even 8.
  fuzz::check(real.lastResult() == core::Value(7.5) && integer.lastResult() == core::Value(8),
              "the default result before the first evaluation");

  for (int round = 0; round < 2; ++round) {  // the second evaluation uses the parsed formula
    const auto realOutcome = real.evaluate(arguments);
    const auto integerOutcome = integer.evaluate(arguments);
    // Compares which alternative each outcome holds, so the get on the integer outcome further
    // down cannot meet a failure.
    fuzz::check(realOutcome.index() == integerOutcome.index(), "both kinds fail alike", text);
    if (const auto* failure = std::get_if<core::FormulaFailure>(&realOutcome)) {
      const auto kind = expected.syntaxError ? core::FormulaFailure::Kind::Syntax
                                             : core::FormulaFailure::Kind::Calculation;
      fuzz::check(expected.syntaxError || expected.calculationError, "fails only when it must",
                  text);
      fuzz::check(failure->kind == kind, "the kind of failure", text);
      checkFailurePosition(*failure, text);
      fuzz::check(real.lastResult().isNone() && integer.lastResult().isNone(),
                  "no last result after a failure", text);
      // Goes on to the second round, where the same failure is expected again.
      continue;
    }
    fuzz::check(!expected.syntaxError && !expected.calculationError, "succeeds when it must", text);
    const core::Value& value = std::get<core::Value>(realOutcome);
    fuzz::check(value.kind() == core::Value::Kind::Real && sameReal(value.toReal(), expected.value),
                "the real result", text);
    // Halves go to the even neighbour, so a real result of 2.5 must give 2.
    fuzz::check(
        std::get<core::Value>(integerOutcome) == core::Value(core::roundHalfEven(expected.value)),
        "the integer result is the real one rounded half to even", text);
    fuzz::check(real.lastResult() == value, "the last result", text);
  }
  return 0;
}
