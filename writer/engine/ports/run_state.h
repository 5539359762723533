#pragma once

namespace writer {

// Whether the run loop takes characters. Each state's text is the Start/Pause button's caption.
enum class RunState { Stopped, Running };

inline const char* runStateText(RunState state) {
  return state == RunState::Stopped ? "Пуск Start" : "Пауза Pause";
}

}  // namespace writer
