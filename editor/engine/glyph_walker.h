#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scheduler.h"

namespace editor {

// The editor's command walk over the text of the stored-code edit, which it holds: on every
// 1 ms tick it takes the next command of the current text and hands it on, the final empty
// command included. Each tick costs the length of its command, not of the line: the walk keeps
// its place in the text until the text changes.
class GlyphWalker {
 public:
  static constexpr std::chrono::milliseconds kTickInterval{1};

  // onCommand receives every command.
  GlyphWalker(core::Scheduler& scheduler, std::function<void(const std::string&)> onCommand);

  // The edit's text changed; the next tick reads the new text.
  void setText(std::string text);
  const std::string& text() const { return text_; }

  // Empties the taken commands; the next tick yields command 0.
  void reset();
  // Starts (or restarts) the tick timer; the position stays where it is.
  void startWalk();
  // Stops the timer; the next tick yields command 0, the taken commands stay.
  void stopWalk();

  bool isRunning() const { return timer_->isActive(); }

 private:
  void tick();
  // Command k of the text, found from the place of the last one found.
  std::string_view command(std::size_t k);

  // Constant after construction.
  std::function<void(const std::string&)> onCommand_;
  std::unique_ptr<core::Timer> timer_;
  // State.
  std::string text_;
  bool textHasBar_ = false;
  std::size_t nextPosition_ = 0;
  std::vector<std::string> taken_;
  // Where command scanIndex_ of the text begins.
  std::size_t scanIndex_ = 0;
  std::size_t scanOffset_ = 0;
};

}  // namespace editor
