#pragma once

// The writer's settings file as a first start leaves it: the one text that tests and benchmarks
// lay out as "pysk.ini".

#include <string>

namespace testing_support {

// The initial settings on a canvas of the given size, with the given auto-save flag.
inline std::string settingsWithCanvas(int width, int height, int autoSaveFlag = 0) {
  return "[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=" + std::to_string(width) +
         "\r\ny=" + std::to_string(height) +
         "\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=" + std::to_string(autoSaveFlag) + "\r\n";
}

// The initial settings: a canvas 300 wide and 400 high.
inline std::string initialSettings(int autoSaveFlag = 0) {
  return settingsWithCanvas(300, 400, autoSaveFlag);
}

}  // namespace testing_support
