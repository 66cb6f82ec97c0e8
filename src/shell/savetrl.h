// `trellith --save-trl INPUT OUTPUT`: the diagram file for a Part 21 file (loaded and parsed,
// an empty diagram, the user's default settings) or for a diagram file (read and written again),
// without a window. Messages go to the platform, which reports them on standard error.
#pragma once

#include <string>

#include "platform/platform.h"

namespace quorvel {

// The process exit status: 0 when OUTPUT was written completely, 1 on any failure.
int SaveTrlCommand(Platform& platform, const std::string& input, const std::string& output);

}  // namespace quorvel
