#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scheduler.h"

namespace editor {

// The editor's command walk: on every 1 ms tick it reads the current text of the stored-code
// edit, takes the next command and hands it on, the final empty command included.
class GlyphWalker {
 public:
  static constexpr std::chrono::milliseconds kTickInterval{1};

  // storedCode gives the edit's current text at each tick; onCommand receives every command.
  GlyphWalker(core::Scheduler& scheduler, std::function<std::string()> storedCode,
              std::function<void(const std::string&)> onCommand);

  // Empties the taken commands; the next tick yields command 0.
  void reset();
  // Starts (or restarts) the tick timer; the position stays where it is.
  void startWalk();
  // Stops the timer; the next tick yields command 0, the taken commands stay.
  void stopWalk();

  bool isRunning() const { return timer_->isActive(); }

 private:
  void tick();

  // Constant after construction.
  std::function<std::string()> storedCode_;
  std::function<void(const std::string&)> onCommand_;
  std::unique_ptr<core::Timer> timer_;
  // State.
  std::size_t nextPosition_ = 0;
  std::vector<std::string> taken_;
};

}  // namespace editor
