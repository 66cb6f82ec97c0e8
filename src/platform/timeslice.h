// Yields to the event loop once per time slice rather than once per line, so that long
// operations stay fast on big files while Cancel, repaints and timers still get their turn.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace quorvel {

class TimeSlice {
 public:
  explicit TimeSlice(Platform& platform, std::uint32_t sliceMs = 30)
      : platform_(platform), sliceMs_(sliceMs) {}

  // True when the slice is used up (and on the first call): time to let events in.
  bool Due() {
    if (skip_ > 0) {
      --skip_;
      return false;
    }
    const std::uint32_t now = platform_.TickCount();
    if (first_ || now - last_ >= sliceMs_) {
      first_ = false;
      last_ = lastReading_ = now;
      stride_ = 1;
      return true;
    }
    // Reading the clock costs more than a short line takes to handle. While the clock stands
    // still between readings the calls come fast: read it only every stride-th call, the stride
    // doubling up to a bound; once it moves between two readings the stride halves again.
    stride_ = now == lastReading_ ? std::min(stride_ * 2, kMaxStride) : std::max(stride_ / 2, 1u);
    lastReading_ = now;
    skip_ = stride_ - 1;
    return false;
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
  static constexpr std::uint32_t kMaxStride = 64;

  Platform& platform_;
  std::uint32_t sliceMs_;
  std::uint32_t last_ = 0;
  std::uint32_t lastReading_ = 0;
  std::uint32_t stride_ = 1;
  std::uint32_t skip_ = 0;
  bool first_ = true;
};

}  // namespace quorvel
