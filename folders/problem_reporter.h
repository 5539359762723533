#pragma once

#include <string>

namespace folders {

// Where a problem the user can act on is told, so that it does not pass silently: a file that
// could not be written, moved or read. Texts are UTF-8, with CR LF line breaks.
class ProblemReporter {
 public:
  virtual ~ProblemReporter() = default;
  virtual void reportProblem(const std::string& text) = 0;
};

}  // namespace folders
