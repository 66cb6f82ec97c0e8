// The parser's second run: references resolved in both directions and the item list filled,
// over the instance table that the first run built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "part21/stepsession.h"
#include "platform/timeslice.h"

namespace quorvel {

// "#" and up to 18 digits without a leading zero (or "#0"): such names are equal exactly when
// their numbers are, so they are looked up and compared by number.
inline bool NumberOfName(std::string_view name, std::uint64_t& number) {
  if (name.size() < 2 || name.size() > 19 || name[0] != '#') return false;
  if (name[1] == '0' && name.size() > 2) return false;
  number = 0;
  for (std::size_t k = 1; k < name.size(); ++k) {
    const unsigned digit = static_cast<unsigned char>(name[k]) - unsigned{'0'};
    if (digit > 9) return false;
    number = number * 10 + digit;
  }
  return true;
}

// Duplicate instance names multiply back-references (n records "#1=A(#1);" make n * n of
// them); a parse that would need more than this many beyond one per reference is refused.
inline constexpr std::uint64_t kMaxBackReferences = 50'000'000;

// Empty when done; otherwise the message to show (cancelled, or too many back-references).
// numbers holds for each record (from index 1) the number the first run read from its name,
// or any larger value when it read none: where that number is plain, the record's name is not
// read as a number again.
std::string ResolveReferences(StepSession& session, TimeSlice& slice,
                              const std::vector<std::uint64_t>& numbers);

}  // namespace quorvel
