#pragma once

#include <string>

#include "folders/problem_reporter.h"

namespace writer {

// Everything the writer asks or tells the user. Texts are UTF-8, with CR LF line breaks as the
// programs' own messages have them; titles are UTF-8 too. The window answers with modal message
// boxes (no icon), the batch mode and the tests in code.
class WriterQuestions : public folders::ProblemReporter {
 public:
  // "Следующий холст\r\nThe next canvas" with OK and Cancel; true for OK.
  virtual bool confirmNextCanvas(const std::string& text, const std::string& title) = 0;
  // The "font is not selected" warning (OK and Cancel; the answer makes no difference).
  virtual void warnFontNotSelected(const std::string& text, const std::string& title) = 0;
  // A formula failure: caption "String-Debug", the failure's message.
  virtual void showFormulaFailure(const std::string& text) = 0;
  // A file of a type the writer does not take: the message with OK and Cancel and the given
  // title; the answer makes no difference.
  virtual void showRefusal(const std::string& text, const std::string& title) = 0;
  // Something the user should know although the work was done (a file written, but the earlier
  // file kept beside it for want of a trash). The window shows it like a problem; the batch
  // prints it and still ends well.
  virtual void reportWarning(const std::string& text) { reportProblem(text); }
};

}  // namespace writer
