#pragma once

#include <chrono>
#include <string>

#include "sender/engine/grbl_sender.h"

namespace sender {

// "1:05" for 65 seconds, "1:01:05" from an hour on.
std::string durationText(std::chrono::milliseconds duration);

// "line 120 of 400, file 1 of 2, 0:12 elapsed, 0:30 left" (the time left once it is known).
std::string progressText(const JobProgress& progress);

}  // namespace sender
