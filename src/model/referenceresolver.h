// The parser's second run: references resolved in both directions and the item list filled,
// over the instance table that the first run built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "part21/stepsession.h"
#include "platform/timeslice.h"

namespace quorvel {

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
