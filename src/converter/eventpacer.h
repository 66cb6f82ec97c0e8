// Says when a long operation should let the user interface in: on the first call and then once
// per time slice, so that the caller can draw its counters just before the events run.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quorvel {

class EventPacer {
 public:
  explicit EventPacer(Platform& platform, std::uint32_t sliceMs = 30)
      : platform_(platform), sliceMs_(sliceMs) {}

  bool Due() {
    const std::uint32_t now = platform_.TickCount();
    if (first_ || now - last_ >= sliceMs_) {
      first_ = false;
      last_ = now;
      return true;
    }
    return false;
  }

 private:
  Platform& platform_;
  std::uint32_t sliceMs_;
  std::uint32_t last_ = 0;
  bool first_ = true;
};

}  // namespace quorvel
