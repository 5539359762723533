#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/formula.h"
#include "core/scheduler.h"
#include "folders/program_folder.h"
#include "layout/formula_reporter.h"
#include "writer/engine/ports/writer_questions.h"
#include "writer/engine/ports/writer_view.h"
#include "writer/engine/text/text_walker.h"

namespace writer {

class QueueListener {
 public:
  virtual ~QueueListener() = default;
  virtual void queuedFontFound(const std::filesystem::path& fontPath) = 0;
  virtual void queuedTextLoaded() = 0;
  // Whether a queued text may take the text area now: the run is stopped and the text area
  // holds no text of the user's (typed, dropped, or paused half-way). Only then does a change
  // of the queue start a check, and a check a pass.
  virtual bool readyForQueuedText() const = 0;
};

// The text files that arrive in the folder "dat", worked through one at a time: an optional
// font named after the first "-" of the file name, the text, the trash, the run.
class TextQueue {
 public:
  TextQueue(const folders::ProgramFolder& programFolder, core::FileSystem& files,
            core::Scheduler& scheduler, TextWalker& walker, WriterQuestions& questions,
            layout::FormulaReporter& reporter, WriterView& view, QueueListener& listener);

  // The folder watch reports an added file (its full path).
  void fileAdded(const std::string& path);
  // Takes the next queued file.
  void advance();
  // The text area was emptied by the user: files waiting for it are checked.
  void textAreaEmptied() { queueChanged(); }

  std::filesystem::path watchedFolder() const { return programFolder_.queueFolder(); }
  std::size_t length() const { return items_.size(); }
  // The queued file whose text was loaded last and where it went (the trash, or a backup name).
  const std::string& lastRunFile() const { return lastRunFile_; }
  const core::TrashOutcome& lastRunFileWent() const { return lastRunFileWent_; }
  const std::vector<std::string>& items() const { return items_; }

 private:
  void queueChanged();
  // Loads the text (perhaps after this call returns), then trashAndRun, or takes the next file
  // when the text could not be read or the run was not started.
  void loadText(const std::string& path);
  // Moves the file whose text is loaded to the trash and starts the run; false when the run was
  // not started (the file could not leave the folder).
  bool trashAndRun(const std::string& path);

  // Constant after construction.
  const folders::ProgramFolder& programFolder_;
  core::FileSystem& files_;
  TextWalker& walker_;
  WriterQuestions& questions_;
  layout::FormulaReporter& reporter_;
  WriterView& view_;
  QueueListener& listener_;
  std::unique_ptr<core::Timer> checkTimer_;
  std::unique_ptr<core::Timer> textLoadTimer_;
  // State.
  std::vector<std::string> items_;
  core::Formula queueIndex_{"%1 +1", 1, core::Formula::ResultKind::Real, -1};
  bool queueActive_ = false;
  std::string pendingText_;  // the file whose text follows its font
  std::string lastRunFile_;
  core::TrashOutcome lastRunFileWent_;
};

// The font a queued file's base name asks for: the text after its first "-". Nothing when the
// name has no "-", or when the font name is empty or is not a plain file name ("/", "\", "." or
// "..").
std::optional<std::string> fontNameOf(const std::string& path);

}  // namespace writer
