#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace core {

// A timer made by a Scheduler. One-shot timers stop after firing; periodic ones fire every
// interval until stopped. A periodic tick that falls due while one is handled is dropped.
class Timer {
 public:
  virtual ~Timer() = default;
  // (Re)starts the timer with this interval.
  virtual void start(std::chrono::milliseconds interval) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// Every timer of the programs comes from here: Qt timers in the windows, a virtual clock in the
// tests and in batch runs.
class Scheduler {
 public:
  enum class Repeat { Once, Periodic };
  virtual ~Scheduler() = default;
  virtual std::unique_ptr<Timer> createTimer(Repeat repeat, std::function<void()> onExpiry) = 0;
};

}  // namespace core
