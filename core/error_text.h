#pragma once

#include <cstring>
#include <string>

namespace core {

// The system's words for an errno value ("No space left on device"), as the user is shown them.
inline std::string errorText(int error) { return std::strerror(error); }

}  // namespace core
