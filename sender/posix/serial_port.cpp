/*
 * Opens a serial device raw and non-blocking, and moves bytes over it. open() is the only way to
 * get a SerialPort, which owns the descriptor from then on and closes it when destroyed. write()
 * waits in poll() when the device takes no more, while readAvailable() collects what is there and
 * leaves the waiting to the caller, who polls descriptor().
 */
#include "sender/posix/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace sender {

namespace {

// termios takes speeds as constants, not as numbers, so a speed can be used only if it has a row
// here. supportsBaud() and open() both look it up through speedOf() and so agree.
constexpr std::array<std::pair<int, speed_t>, 10> kSpeeds{{
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {500000, B500000},
    {921600, B921600},
    {1000000, B1000000},
}};

std::optional<speed_t> speedOf(int baud) {
  for (const auto& [number, speed] : kSpeeds) {
    if (number == baud) return speed;
  }
  return {};
}

}  // namespace

bool SerialPort::supportsBaud(int baud) { return speedOf(baud).has_value(); }

std::unique_ptr<SerialPort> SerialPort::open(const std::string& path, int baud,
                                             std::string& error) {
  const auto speed = speedOf(baud);
  if (!speed) {
    error = "the speed " + std::to_string(baud) + " is not one a serial port takes";
    return nullptr;
  }
  // O_NOCTTY keeps the port from becoming the program's controlling terminal, O_NONBLOCK keeps the
  // open from waiting for a modem's carrier signal, and O_CLOEXEC keeps the descriptor out of
  // programs started later.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // Saved at once, because the calls that build the message may change errno.
    const int reason = errno;
    error = "cannot open " + path + ": " + std::strerror(reason);
    if (reason == EACCES || reason == EPERM) {
      error +=
          " (serial ports belong to the group \"dialout\": run  sudo usermod -aG dialout "
          "$USER  and log in again)";
    }
    return nullptr;
  }
  // Owned from here on, so the error returns below close the descriptor.
  std::unique_ptr<SerialPort> port(new SerialPort(descriptor));
  termios settings{};
  // This fails for a path that is not a terminal device, such as a plain file.
  if (::tcgetattr(descriptor, &settings) != 0) {
    error = path + " is not a serial port";
    return nullptr;
  }
  ::cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines and CREAD turns the receiver on. The next line sets one
  // stop bit and turns off hardware flow control.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, *speed);
  ::cfsetospeed(&settings, *speed);
  if (::tcsetattr(descriptor, TCSANOW, &settings) != 0) {
    error = "cannot set up " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  ::ioctl(descriptor, TIOCEXCL);  // no second program on the same port
  return port;
}

SerialPort::~SerialPort() { ::close(descriptor_); }

bool SerialPort::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written > 0) {
      // The device may take only a part: if 60 of 100 bytes are written, the loop goes on with the
      // other 40.
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // revents starts at 0, so after a timeout or a signal the test for a hang-up finds nothing
      // and the write is tried again. A full buffer alone never makes write() give up.
      pollfd wait{descriptor_, POLLOUT, 0};
      if (::poll(&wait, 1, 1000) < 0 && errno != EINTR) return false;
      if ((wait.revents & (POLLERR | POLLHUP)) != 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

std::optional<std::string> SerialPort::readAvailable() {
  std::string bytes;
  char buffer[4096];
  while (true) {
    const auto got = ::read(descriptor_, buffer, sizeof buffer);
    // Reads on until the device has no more, so input longer than the buffer comes back in one
    // string.
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return bytes;
    // End of file or an error such as EIO: the device or the other end is gone.
    if (!bytes.empty()) return bytes;
    // Reached only when this call has read nothing; bytes that came before the end are handed over
    // first.
    return std::nullopt;
  }
}

}  // namespace sender
