/*
 * Opens a raw pseudo-terminal pair, so bytes pass unchanged both ways, and moves them through the
 * controller side. That side does not block: read() drains what is there, readWaiting() polls
 * first, and write() polls when it finds no room. A descriptor of -1 marks a closed side, which
 * lets unplug() and releasePortSide() run more than once.
 */
#include "sender/testing/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace sender::testing {

PseudoTerminal::PseudoTerminal() {
  char name[256] = {};
  termios raw{};
  ::cfmakeraw(&raw);
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  portPath_ = name;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  unplug();
  releasePortSide();
}

std::optional<std::string> PseudoTerminal::read() {
  if (master_ < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  while (true) {
    const auto got = ::read(master_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      return bytes;
    } else {
      // Bytes read before the other end closed are handed out first; the next call then reports
      // the close with nullopt.
      if (!bytes.empty()) return bytes;
      return std::nullopt;
    }
  }
}

std::string PseudoTerminal::readWaiting(int timeoutMs) {
  pollfd wait{master_, POLLIN, 0};
  ::poll(&wait, 1, timeoutMs);
  return read().value_or("");
}

void PseudoTerminal::write(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const auto written = ::write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
      // When the buffer is full, wait up to 100 ms for room and then retry the bytes still left.
      pollfd wait{master_, POLLOUT, 0};
      ::poll(&wait, 1, 100);
    } else {
      return;
    }
  }
}

void PseudoTerminal::unplug() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

void PseudoTerminal::releasePortSide() {
  if (slave_ >= 0) ::close(slave_);
  slave_ = -1;
}

}  // namespace sender::testing
