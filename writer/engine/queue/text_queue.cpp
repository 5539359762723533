#include "writer/engine/queue/text_queue.h"

#include <algorithm>

#include "core/match_mask.h"
#include "folders/program_folders.h"

namespace writer {
namespace {

constexpr std::chrono::milliseconds kDelay(90);

// Leading and trailing spaces and control characters are not part of a reported name.
std::string trimName(std::string_view name) {
  const auto kept = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte != 0x7F;
  };
  std::size_t first = 0;
  while (first < name.size() && !kept(name[first])) ++first;
  std::size_t last = name.size();
  while (last > first && !kept(name[last - 1])) --last;
  return std::string(name.substr(first, last - first));
}

}  // namespace

std::optional<std::string> fontNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(path.find('/') != std::string::npos ? '/' : '\\');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  const std::size_t dash = base.find('-');
  if (dash == std::string::npos) return std::nullopt;
  std::string font = base.substr(dash + 1);
  if (font.empty() || font == "." || font == ".." ||
      font.find_first_of("/\\") != std::string::npos) {
    return std::nullopt;
  }
  return font;
}

TextQueue::TextQueue(const folders::ProgramFolder& programFolder, core::FileSystem& files,
                     core::Scheduler& scheduler, TextWalker& walker, WriterQuestions& questions,
                     layout::FormulaReporter& reporter, WriterView& view, QueueListener& listener)
    : programFolder_(programFolder),
      files_(files),
      walker_(walker),
      questions_(questions),
      reporter_(reporter),
      view_(view),
      listener_(listener),
      checkTimer_(scheduler.createTimer(core::Scheduler::Repeat::Once,
                                        [this] {
                                          if (queueActive_ || !listener_.readyForQueuedText()) {
                                            return;
                                          }
                                          queueActive_ = true;
                                          advance();
                                        })),
      textLoadTimer_(scheduler.createTimer(core::Scheduler::Repeat::Once,
                                           [this] { loadText(pendingText_); })) {}

void TextQueue::fileAdded(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string full = folder + trimName(slash == std::string::npos ? path : path.substr(slash + 1));
  if (!core::matchMask(full, "*.txt", true)) return;
  // A name with spaces or control characters at its ends is listed without them, but read under
  // its own name when that is the only one there.
  if (full != path && !files_.isFile(full) && files_.isFile(path)) full = path;
  // A file still waiting for its turn is not queued twice: it will be read whole.
  const auto next =
      static_cast<std::ptrdiff_t>(std::max(0.0, queueIndex_.lastResult().toReal() + 1));
  if (next < static_cast<std::ptrdiff_t>(items_.size()) &&
      std::find(items_.begin() + next, items_.end(), full) != items_.end()) {
    return;
  }
  items_.push_back(full);
  view_.queueItemAppended(full);
  queueChanged();
}

void TextQueue::queueChanged() {
  if (listener_.readyForQueuedText() && !checkTimer_->isActive()) checkTimer_->start(kDelay);
}

void TextQueue::advance() {
  while (true) {
    const auto index = layout::evaluateOrReport(queueIndex_, {queueIndex_.lastResult()}, reporter_);
    if (!index) return;
    const double position = index->toReal();
    if (position >= static_cast<double>(items_.size())) {
      const bool wasEmpty = items_.empty();
      items_.clear();
      queueIndex_ = core::Formula("%1 +1", 1, core::Formula::ResultKind::Real, -1);
      queueActive_ = false;
      view_.queueCleared();
      // Clearing an empty list changes nothing, so an idle writer does not poll every 90 ms.
      if (!wasEmpty) queueChanged();
      return;
    }
    const auto item = static_cast<std::size_t>(position);
    view_.queueItemSelected(item);
    const std::string path = items_[item];
    if (!files_.isFile(path)) continue;  // vanished before its turn

    if (const auto font = fontNameOf(path)) {
      const std::filesystem::path fontPath = programFolder_.findFont(files_, *font);
      if (files_.isFile(fontPath)) {
        listener_.queuedFontFound(fontPath);
        pendingText_ = path;
        if (!textLoadTimer_->isActive()) textLoadTimer_->start(kDelay);
        return;
      }
    }
    loadText(path);
    return;
  }
}

void TextQueue::loadText(const std::string& path) {
  // A file that vanished before its text could be read is skipped: no run on a stale text.
  walker_.loadTextFile(path, [this, path](bool loaded) {
    if (!loaded || !trashAndRun(path)) advance();
  });
}

bool TextQueue::trashAndRun(const std::string& path) {
  core::TrashOutcome trashed;
  if (files_.isFile(path)) {
    trashed = files_.moveToTrash(path);
    if (trashed.place == core::TrashOutcome::Place::Nowhere) {
      // Run, it would be run again by whoever retries it; left waiting for Start, it would hold
      // up the files behind it. It stays where it is and the queue goes on.
      questions_.reportProblem("Не удалось убрать в корзину " + path + "; файл не запущен\r\n" +
                               "Could not move the queued file " + path + " to the trash (" +
                               trashed.reason + "); it stays where it is and was not run.");
      return false;
    }
    if (trashed.place == core::TrashOutcome::Place::Beside) {
      const std::string kept = trashed.keptAs.string();
      questions_.reportProblem("Корзина недоступна, файл сохранён как " + kept +
                               "\r\nNo trash could take the queued file (" + trashed.reason +
                               "); it is kept as " + kept + ".");
    }
  }
  if (files_.isFile(path)) return false;
  lastRunFile_ = path;
  lastRunFileWent_ = trashed;
  listener_.queuedTextLoaded();
  return true;
}

}  // namespace writer
