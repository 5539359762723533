/*
 * Reads a value of one kind as text, integer or real by switching on its kind and converting the
 * one alternative it holds. kind() is the index of the variant, so Kind must list its members in
 * the order of the alternatives, or std::get would throw.
 */
#include "core/value.h"

#include "core/number_text.h"

namespace core {

std::string Value::toText() const {
  switch (kind()) {
    case Kind::None:
      return {};
    case Kind::Integer:
      return formatInteger(std::get<std::int32_t>(content_));
    case Kind::Real:
      return formatReal(std::get<double>(content_));
    case Kind::Text:
      return std::get<std::string>(content_);
  }
  return {};
}

void Value::appendText(std::string& out) const {
  switch (kind()) {
    case Kind::None:
      return;
    case Kind::Integer:
      out.append(formatInteger(std::get<std::int32_t>(content_)));
      return;
    case Kind::Real:
      appendReal(out, std::get<double>(content_));
      return;
    case Kind::Text:
      out.append(std::get<std::string>(content_));
      return;
  }
}

std::int32_t Value::toInteger() const {
  switch (kind()) {
    case Kind::None:
      return 0;
    case Kind::Integer:
      return std::get<std::int32_t>(content_);
    case Kind::Real:
      // A tie goes to the even number, so 2.5 gives 2, and 7.9 gives 8, whereas the text "7.9"
      // reads as 7.
      return roundHalfEven(std::get<double>(content_));
    case Kind::Text:
      return parseInteger(std::get<std::string>(content_));
  }
  return 0;
}

// toReal has already returned for a real, so that case only completes the switch.
double Value::otherToReal() const {
  switch (kind()) {
    case Kind::None:
      return 0;
    case Kind::Integer:
      return std::get<std::int32_t>(content_);
    case Kind::Real:
      return std::get<double>(content_);
    case Kind::Text:
      return parseReal(std::get<std::string>(content_));
  }
  return 0;
}

}  // namespace core
