#pragma once

#include <chrono>
#include <string>

#include "writer/engine/ports/run_state.h"
#include "writer/engine/run/pace_meter.h"
#include "writer/engine/run/run_progress.h"

namespace writer {

// The progress line that the window's status area and a batch run on a terminal show. The pace
// is measured only while the run is running and starts afresh at every start; a stopped run
// shows no time left unless its text is done.
class ProgressReport {
 public:
  // The line for the progress at time `now` of a steady clock (milliseconds).
  std::string line(std::chrono::milliseconds now, RunState state, const RunProgress& progress);

 private:
  PaceMeter pace_;
  bool wasRunning_ = false;
};

}  // namespace writer
