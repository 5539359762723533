#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sender/engine/program_lines.h"

namespace sender {

// How long a program takes to plot, estimated from its moves: every move at the feed rate the
// program has set by then (rapid moves too, so the estimate errs on the long side), plus its
// dwells. Lengths in millimetres.
struct PlotTime {
  double drawn = 0;   // moved with the pen down
  double travel = 0;  // moved with the pen up
  std::chrono::milliseconds duration{0};
  // Moves made before any feed rate was set: Grbl refuses such G1 moves (error:22), and their
  // time is not in duration.
  std::size_t movesWithoutFeed = 0;

  PlotTime& operator+=(const PlotTime& other);
};

// Adds up a program's moves line by line, as a Grbl-family controller would run them.
class PlotClock {
 public:
  // One line of G-code; drawing: its move is made with the pen down.
  void run(std::string_view line, bool drawing);
  const PlotTime& time() const { return time_; }

 private:
  void moveTo(double x, double y, double z, bool penDown);

  PlotTime time_;
  double x_ = 0, y_ = 0, z_ = 0;
  std::optional<double> feed_;  // millimetres per minute
  bool inches_ = false;
  bool relative_ = false;
};

PlotTime estimatePlotTime(const Program& program);
// The estimated time of each line of the program, in order (their sum is its duration).
std::vector<std::chrono::milliseconds> lineDurations(const Program& program);
// The same for a file's bytes as they are (CR LF, LF or CR line ends), where the pen codes tell
// where the pen goes up and down; no line is refused.
PlotTime estimatePlotTime(std::string_view bytes, const PenCodeTexts& penCodes);

// "12:30 (drawing 1234 mm, travel 567 mm)", with a warning when a move has no feed rate.
std::string plotTimeText(const PlotTime& time);

}  // namespace sender
