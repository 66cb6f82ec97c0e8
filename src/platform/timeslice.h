// Yields to the event loop once per time slice rather than once per line, so that long
// operations stay fast on big files while Cancel, repaints and timers still get their turn.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quorvel {

class TimeSlice {
 public:
  explicit TimeSlice(Platform& platform, std::uint32_t sliceMs = 30)
      : platform_(platform), sliceMs_(sliceMs) {}

  // True when the slice is used up (and on the first call): time to let events in.
  bool Due() {
    const std::uint32_t now = platform_.TickCount();
    if (!first_ && now - last_ < sliceMs_) return false;
    first_ = false;
    last_ = now;
    return true;
  }

  // Processes pending events when the slice is used up.
  void Yield() {
    if (Due()) platform_.DoEvents();
  }

  // The same, first bringing the window state up to date with show(): what only the user sees
  // (progress texts) need not be formatted for every line.
  template <class Show>
  void Yield(Show&& show) {
    if (!Due()) return;
    show();
    platform_.DoEvents();
  }

 private:
  Platform& platform_;
  std::uint32_t sliceMs_;
  std::uint32_t last_ = 0;
  bool first_ = true;
};

}  // namespace quorvel
