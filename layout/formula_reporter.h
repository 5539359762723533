#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "core/formula.h"

namespace layout {

// Where a failed formula is reported; the step that asked for it ends there.
class FormulaReporter {
 public:
  virtual ~FormulaReporter() = default;
  virtual void formulaFailed(const core::FormulaFailure& failure) = 0;
};

// The formula's result, or nothing after reporting its failure. The arguments are values, or
// numbers that the caller has read already.
template <typename Argument>
std::optional<core::Value> evaluateOrReport(core::Formula& formula,
                                            std::initializer_list<Argument> arguments,
                                            FormulaReporter& reporter) {
  auto outcome = formula.evaluate(std::span<const Argument>(arguments.begin(), arguments.size()));
  if (auto* failure = std::get_if<core::FormulaFailure>(&outcome)) {
    reporter.formulaFailed(*failure);
    return std::nullopt;
  }
  return std::get<core::Value>(outcome);
}

}  // namespace layout
