/*
 * Turns formula text into a postfix program once and runs it on a stack of doubles for each
 * evaluation. The first evaluation calls parsed(), which splits the text into tokens, lets Parser
 * emit steps in execution order and keeps a syntax failure if there is one. Both evaluate
 * overloads then give run() a way to read arguments. Steps carry their tokens with text offsets,
 * so a calculation failure can point into the text as a syntax failure does. Evaluations share the
 * stack and the last result, so one Formula must not be evaluated from two threads at once.
 */
#include "core/formula.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"

namespace core {

std::string FormulaFailure::writerMessage() const {
  const char* head = kind == Kind::Syntax ? "Ошибка синтаксиса в элементе MathParser\r\n"
                                          : "Ошибка вычисления в элементе MathParser\r\n";
  return std::string(head) + "Обнаружена в строке:позиции - " + std::to_string(line) + ":" +
         std::to_string(column);
}

std::string FormulaFailure::editorMessage() const {
  const char* head = kind == Kind::Syntax ? "Ошибка синтаксиса в элементе MathParser\r\n"
                                          : "Ошибка вычисления в элементе MathParser\r\n";
  return std::string(head) + "Обнаружена в позиции " + std::to_string(lastIndex);
}

namespace {

struct Token {
  enum class Kind { Number, Argument, Plus, Minus, Times, Divide, Open, Close, End, Invalid };
  Kind kind = Kind::End;
  std::size_t begin = 0;  // offset of the first character
  std::size_t end = 0;    // offset past the last character
  double number = 0;
  int argument = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The list always ends with an End token, which lets the parser stop without checking the list's
// size. Only spaces and tabs are skipped, so a line break becomes an Invalid token.
std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    Token token;
    token.begin = i;
    if (i == text.size()) {
      token.end = i;
      tokens.push_back(token);
      return tokens;
    }
    const char c = text[i];
    if (isDigit(c)) {
      std::size_t j = i;
      while (j < text.size() && isDigit(text[j])) ++j;
      if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && isDigit(text[j])) ++j;
      }
      // The exponent joins the number only when a digit follows: "2e3" is one token, while "2e+"
      // gives the number 2 and then an Invalid "e".
      if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && isDigit(text[k])) {
          while (k < text.size() && isDigit(text[k])) ++k;
          j = k;
        }
      }
      token.kind = Token::Kind::Number;
      token.number = parseReal(text.substr(i, j - i));
      i = j;
    } else if (c == '%' && i + 1 < text.size() && isDigit(text[i + 1])) {
      std::size_t j = i + 1;
      std::int64_t n = 0;
      while (j < text.size() && isDigit(text[j])) {
        // The cap keeps a long run of digits from overflowing; the whole run is still consumed as
        // one token.
        n = std::min<std::int64_t>(n * 10 + (text[j] - '0'), 1'000'000);
        ++j;
      }
      token.kind = Token::Kind::Argument;
      token.argument = static_cast<int>(n);
      i = j;
    } else {
      switch (c) {
        case '+':
          token.kind = Token::Kind::Plus;
          break;
        case '-':
          token.kind = Token::Kind::Minus;
          break;
        case '*':
          token.kind = Token::Kind::Times;
          break;
        case '/':
          token.kind = Token::Kind::Divide;
          break;
        case '(':
          token.kind = Token::Kind::Open;
          break;
        case ')':
          token.kind = Token::Kind::Close;
          break;
        default:
          // A "%" without a digit after it lands here too, as does a number that starts with ".".
          token.kind = Token::Kind::Invalid;
          break;
      }
      ++i;
    }
    token.end = i;
    tokens.push_back(token);
    if (token.kind == Token::Kind::Invalid) {
      // Scanning stops at the first Invalid token; no parser rule accepts one, so the text behind
      // it cannot matter.
      tokens.push_back(Token{Token::Kind::End, text.size(), text.size()});
      return tokens;
    }
  }
}

}  // namespace

namespace {

// One step of the formula in postfix order.
struct Step {
  Token token;  // Number, Argument, or an operator; Minus with unary == true negates
  bool unary = false;
};

// Recursive descent over the tokens, emitting postfix steps.
class Parser {
 public:
  // tokens must end with End, and both vectors must outlive the parser, which holds them by
  // reference.
  Parser(const std::vector<Token>& tokens, int argumentCount, std::vector<Step>& out)
      : tokens_(tokens), argumentCount_(argumentCount), out_(out) {}

  // The offending token, or nothing when the whole text is one expression.
  std::optional<Token> parse() {
    if (!expression(0)) return failedAt_;
    // An expression can end before the text does: in "%1 ) 2" it stops at the ")", which is then
    // the offender.
    if (current().kind != Token::Kind::End) return current();
    return std::nullopt;
  }

 private:
  static constexpr int kMaxDepth = 256;  // deeper nesting is refused, not a stack overflow

  const Token& current() const { return tokens_[position_]; }
  bool fail() {
    failedAt_ = current();
    return false;
  }

  // Handles sums, the weakest binding level. depth counts open parentheses, so 256 nested pairs
  // pass and the 257th fails.
  bool expression(int depth) {
    if (depth > kMaxDepth) return fail();
    // A sign is accepted only at the start of an expression, so "2*-3" is a syntax error while
    // "2*(-3)" is not.
    std::optional<Token> sign;
    if (current().kind == Token::Kind::Plus || current().kind == Token::Kind::Minus) {
      sign = current();
      ++position_;
    }
    if (!term(depth)) return false;
    // The negation follows the whole first term: "-2*3+1" becomes 2 3 * negate 1 +, which is -6+1
    // = -5. A leading plus emits nothing.
    if (sign && sign->kind == Token::Kind::Minus) out_.push_back({*sign, true});
    while (current().kind == Token::Kind::Plus || current().kind == Token::Kind::Minus) {
      const Token op = current();
      ++position_;
      if (!term(depth)) return false;
      // Emitting the operator right after its right operand groups from the left: "8-4-2" runs as
      // (8-4)-2 = 2.
      out_.push_back({op, false});
    }
    return true;
  }

  // Binds tighter than a sum because its steps are already out when expression adds its own
  // operator: "1+2*3" becomes 1 2 3 * +.
  bool term(int depth) {
    if (!factor(depth)) return false;
    while (current().kind == Token::Kind::Times || current().kind == Token::Kind::Divide) {
      const Token op = current();
      ++position_;
      if (!factor(depth)) return false;
      out_.push_back({op, false});
    }
    return true;
  }

  bool factor(int depth) {
    const Token token = current();
    switch (token.kind) {
      case Token::Kind::Number:
        out_.push_back({token, false});
        ++position_;
        return true;
      case Token::Kind::Argument:
        // "%0" and numbers above the count fail here, so the steps hold only indexes that fit the
        // argument cache.
        if (token.argument < 1 || token.argument > argumentCount_) return fail();
        out_.push_back({token, false});
        ++position_;
        return true;
      case Token::Kind::Open:
        ++position_;
        if (!expression(depth + 1)) return false;
        if (current().kind != Token::Kind::Close) return fail();
        ++position_;
        return true;
      default:
        return fail();
    }
  }

  const std::vector<Token>& tokens_;
  int argumentCount_;
  std::vector<Step>& out_;
  std::size_t position_ = 0;
  Token failedAt_;
};

// Converts 0-based byte offsets to 1-based positions. A "%2" at the start covers offsets 0 to 2
// and gives column 1 and lastIndex 2; the empty End token of a 4-character text gives 5 for both.
FormulaFailure failureAt(FormulaFailure::Kind kind, std::string_view text, const Token& token) {
  FormulaFailure failure;
  failure.kind = kind;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < token.begin && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++failure.line;
      lineStart = i + 1;
    }
  }
  failure.column = static_cast<int>(token.begin - lineStart) + 1;
  failure.lastIndex = static_cast<int>(token.end > token.begin ? token.end : token.begin + 1);
  return failure;
}

}  // namespace

// The formula parsed once, evaluated many times.
struct Formula::Parsed {
  // May hold steps emitted before a syntax error, so syntaxError has to be checked before running
  // it.
  std::vector<Step> program;
  std::optional<FormulaFailure> syntaxError;
  // Reused by every evaluation, so an evaluation allocates nothing; the stack is as deep as the
  // program ever needs.
  std::vector<std::optional<double>> argumentCache;
  std::vector<double> stack;
};

Formula::Formula(std::string text, int argumentCount, ResultKind resultKind, double defaultResult)
    : text_(std::move(text)),
      argumentCount_(argumentCount),
      resultKind_(resultKind),
      lastResult_(resultKind == ResultKind::Integer ? Value(roundHalfEven(defaultResult))
                                                    : Value(defaultResult)) {}

// Defaulted here, where Parsed is complete, because unique_ptr needs the full type to delete it.
Formula::~Formula() = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

// A syntax failure is stored just like a program, so bad text is also parsed only once.
Formula::Parsed& Formula::parsed() {
  if (!parsed_) {
    parsed_ = std::make_unique<Parsed>();
    const std::vector<Token> tokens = tokenize(text_);
    if (auto offending = Parser(tokens, argumentCount_, parsed_->program).parse()) {
      parsed_->syntaxError = failureAt(FormulaFailure::Kind::Syntax, text_, *offending);
    }
    // Every step pushes at most one value, so the program's length bounds the stack.
    parsed_->stack.resize(parsed_->program.size() + 1);
  }
  return *parsed_;
}

Formula::Outcome Formula::evaluate(std::span<const Value> arguments) {
  // A text argument is parsed once however often the formula names it.
  auto& cache = parsed().argumentCache;
  // The slots are emptied at each call so that numbers from the previous evaluation are not
  // reused.
  cache.assign(static_cast<std::size_t>(argumentCount_), std::nullopt);
  return run([&](std::size_t index) {
    auto& cached = cache[index];
    // An argument the caller left out counts as 0.
    if (!cached) cached = index < arguments.size() ? arguments[index].toReal() : 0.0;
    return *cached;
  });
}

Formula::Outcome Formula::evaluate(std::span<const double> arguments) {
  return run([&](std::size_t index) { return index < arguments.size() ? arguments[index] : 0.0; });
}

// Runs the program, with readArgument mapping a 0-based index to a number. Each failure path
// resets lastResult_ to none before it returns.
template <typename ReadArgument>
Formula::Outcome Formula::run(ReadArgument readArgument) {
  parsed();
  if (parsed_->syntaxError) {
    lastResult_ = Value();
    return *parsed_->syntaxError;
  }

  double* const stack = parsed_->stack.data();
  std::size_t depth = 0;
  const auto calculationError = [&](const Token& token) {
    lastResult_ = Value();
    return failureAt(FormulaFailure::Kind::Calculation, text_, token);
  };
  for (const Step& step : parsed_->program) {
    const Token& token = step.token;
    double result = 0;
    if (token.kind == Token::Kind::Number) {
      result = token.number;
    } else if (token.kind == Token::Kind::Argument) {
      result = readArgument(static_cast<std::size_t>(token.argument - 1));
    } else if (step.unary) {
      // This case must come before the binary one: a negation has the same Minus kind but pops a
      // single value.
      result = -stack[--depth];
    } else {
      // The right operand was pushed last, so it comes off first; swapping these two lines would
      // turn 8/4 into 4/8.
      const double right = stack[--depth];
      const double left = stack[--depth];
      switch (token.kind) {
        case Token::Kind::Plus:
          result = left + right;
          break;
        case Token::Kind::Minus:
          result = left - right;
          break;
        case Token::Kind::Times:
          result = left * right;
          break;
        default:
          // The comparison also catches -0 and 0/0. The failure points at the operator, which is
          // column 2 in "1/0".
          if (right == 0) return calculationError(token);
          result = left / right;
          break;
      }
    }
    // Checking at each step keeps infinity and NaN off the stack and places the failure at the
    // first step that leaves the range.
    if (!std::isfinite(result)) return calculationError(token);
    stack[depth++] = result;
  }
  // A complete expression leaves exactly one value, so depth is 1 here.
  const double value = stack[depth - 1];
  // Only the final value is rounded; intermediate results keep their fractions.
  lastResult_ = resultKind_ == ResultKind::Integer ? Value(roundHalfEven(value)) : Value(value);
  return lastResult_;
}

}  // namespace core
