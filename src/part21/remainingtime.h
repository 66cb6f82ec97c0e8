// The remaining-time estimate that the main window's one-second timer writes to the status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "part21/longoperation.h"

namespace quorvel {

// Status text for a remaining time of R seconds: empty below 1, seconds up to 60, h:mm:ss above.
std::string RemainingTimeText(std::int64_t seconds);

// The estimate for the running operation at tick count now, or nothing when no operation runs.
// instanceCount is the total of the "Save" mode.
std::optional<std::string> EstimateRemaining(const LongOperation& op, std::uint32_t now,
                                             std::int32_t instanceCount);

}  // namespace quorvel
