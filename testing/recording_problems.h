#pragma once

// Test support: a problem reporter that keeps what it was told.

#include <string>
#include <vector>

#include "folders/problem_reporter.h"

namespace testing_support {

struct RecordingProblems : folders::ProblemReporter {
  void reportProblem(const std::string& text) override { log.push_back("problem: " + text); }
  std::vector<std::string> log;
};

}  // namespace testing_support
