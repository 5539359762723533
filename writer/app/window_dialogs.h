#pragma once

#include <optional>
#include <string>

#include "folders/program_folder.h"
#include "writer/engine/ports/writer_questions.h"

namespace writer {

// Everything the writer's window asks the user: the writer's own questions and the window's
// font dialog. The program answers with Qt dialogs, tests in code.
class WindowDialogs : public WriterQuestions {
 public:
  // The open-file dialog for a font (title "открыть", the entry ".shom"), opened in the user's
  // font folder of folder with the shipped fonts' folder offered beside it; a typed name of a
  // missing file is returned too. The path's file-system bytes, or nothing when the user
  // cancels.
  virtual std::optional<std::string> chooseFontFile(const folders::ProgramFolder& folder) = 0;

  // Closing the window would lose what text says: "Save the G-code lines", "Discard" or
  // "Cancel" (which keeps the window open).
  enum class CloseAnswer { Save, Discard, Cancel };
  virtual CloseAnswer askBeforeClosing(const std::string& text) = 0;
};

}  // namespace writer
