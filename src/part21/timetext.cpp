#include "part21/timetext.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace quorvel {

std::int64_t RoundHalfEven(double value) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int64_t ElapsedSeconds(std::uint32_t start, std::uint32_t now) {
  const std::uint32_t ms = now - start;  // unsigned difference survives the counter's wrap
  return RoundHalfEven(static_cast<double>(ms) / 1000.0);
}

std::string HoursMinutesSeconds(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace quorvel
