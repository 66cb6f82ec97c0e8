// Time texts shared by the long operations of both programs.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);

// Whole seconds between two tick counts, rounded halves to even (wrap-around safe).
std::int64_t ElapsedSeconds(std::uint32_t start, std::uint32_t now);

// h:mm:ss with as many hour digits as needed: 3725 -> "1:02:05".
std::string HoursMinutesSeconds(std::int64_t seconds);

}  // namespace quorvel
