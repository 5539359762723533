#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace core {

// A small tagged value handed between processing steps: none, a 32-bit integer, a double or a
// byte string. Each kind can be read as any other (toText, toInteger, toReal).
class Value {
 public:
  enum class Kind { None, Integer, Real, Text };

  Value() = default;
  explicit Value(std::int32_t integer) : content_(integer) {}
  explicit Value(double real) : content_(real) {}
  explicit Value(std::string text) : content_(std::move(text)) {}
  explicit Value(std::string_view text) : content_(std::string(text)) {}
  explicit Value(const char* text) : content_(std::string(text)) {}

  Kind kind() const { return static_cast<Kind>(content_.index()); }
  bool isNone() const { return kind() == Kind::None; }

  // none: ''; integer: formatInteger; real: formatReal; text: the text.
  std::string toText() const;
  // toText appended to out, without a text of its own.
  void appendText(std::string& out) const;
  // none: 0; integer: itself; real: roundHalfEven; text: parseInteger.
  std::int32_t toInteger() const;
  // none: 0; integer: exactly; real: itself; text: parseReal.
  double toReal() const {
    // Coordinates are reals, read at every command.
    if (const double* real = std::get_if<double>(&content_)) return *real;
    return otherToReal();
  }

  bool operator==(const Value&) const = default;

 private:
  double otherToReal() const;

  std::variant<std::monostate, std::int32_t, double, std::string> content_;
};

}  // namespace core
