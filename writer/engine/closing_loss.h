#pragma once

#include <cstddef>
#include <string>

#include "core/file_system.h"

namespace writer {

// What closing the window now would lose.
struct ClosingState {
  std::size_t unsavedLines = 0;  // G-code lines not yet in a file
  bool runUnfinished = false;    // a run is going or paused half-way through its text
  // The queued file the run's text came from (empty: typed, dropped or read), and where it went.
  std::string queuedFile;
  core::TrashOutcome queuedFileWent;
};

// The question's text, saying what would be lost (and where a queued text now lies); empty when
// nothing would be lost and closing needs no question.
std::string closingLoss(const ClosingState& state);

}  // namespace writer
