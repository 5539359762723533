#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace writer {

// How far a run over the text area has come.
struct RunProgress {
  // Characters of the walk text whose glyph is done (a line break counts as its two characters).
  std::size_t charactersDone = 0;
  // The walk text's length: the text being run, or the one in the text area before a start;
  // a finished text keeps its count until the next text arrives.
  std::size_t characterCount = 0;
  // The canvas being drawn: 1 after start-up or Erase, one more at every next canvas.
  int canvasNumber = 1;
};

// "Символы Characters 120 / 3000   Холст Canvas 2   Осталось Left 1:05"; the time left shows
// as "–" when it is not known.
std::string progressText(const RunProgress& progress,
                         std::optional<std::chrono::milliseconds> timeLeft);

// A duration rounded up to whole seconds: "0:07", "1:05", "1:02:03".
std::string durationText(std::chrono::milliseconds duration);

}  // namespace writer
