#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sender {

// A serial port (or a pseudo-terminal) opened raw, 8 data bits, no parity, one stop bit, for
// the sender, with termios and without Qt.
class SerialPort {
 public:
  // Opens path at baud. Nothing, with a reason the user can act on in error (a port without
  // permission names the group "dialout"), when it cannot be opened.
  static std::unique_ptr<SerialPort> open(const std::string& path, int baud, std::string& error);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  int descriptor() const { return descriptor_; }
  // Writes all of bytes, waiting while the port's buffer is full; false when the port is gone.
  bool write(std::string_view bytes);
  // The bytes that have arrived, without waiting (possibly none); nothing when the port is gone
  // (unplugged, or the other end of a pseudo-terminal closed).
  std::optional<std::string> readAvailable();

  // Whether the speed is one a port can be set to.
  static bool supportsBaud(int baud);

 private:
  explicit SerialPort(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace sender
