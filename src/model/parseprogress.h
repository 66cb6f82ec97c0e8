// The parser's progress bar, 0..100. Each phase sets it when its time slice lets events in, to
// the value of the steps finished so far: only then can anyone see it.
#pragma once

#include <algorithm>

namespace quorvel {

inline double ParsePercent(double done, double total) {
  return total > 0 ? std::min(100.0, done * 100.0 / total) : 0.0;
}

}  // namespace quorvel
