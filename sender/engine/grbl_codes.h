#pragma once

#include <string>

namespace sender {

// What the controller means by "error:N" and "ALARM:N", in a few words for the user; a code the
// controller family does not document gives a text that says so.
std::string errorText(int code);
std::string alarmText(int code);

}  // namespace sender
