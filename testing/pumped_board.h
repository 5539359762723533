#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

#include "sender/testing/fake_grbl.h"
#include "sender/testing/pseudo_terminal.h"

namespace testing_support {

// The fake controller behind a pseudo-terminal, run in real time by the window's event loop, for
// window tests that connect to a port.
class PumpedBoard {
 public:
  explicit PumpedBoard(std::chrono::milliseconds blockTime = std::chrono::milliseconds(2),
                       const sender::testing::FakeGrbl::Faults& faults = {})
      : board(blockTime, faults) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { pump(); });
    timer_.start(1);
  }

  QString portPath() const { return QString::fromStdString(pty.portPath()); }

  sender::testing::PseudoTerminal pty;
  sender::testing::FakeGrbl board;

 private:
  void pump() {
    if (const auto bytes = pty.read()) board.receive(*bytes);
    const auto now = clock_.elapsed();
    board.advance(std::chrono::milliseconds(now - last_));
    last_ = now;
    pty.write(board.takeOutput());
    if (board.disconnected()) pty.unplug();
  }

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

}  // namespace testing_support
