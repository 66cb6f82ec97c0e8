// `trellith --export DIAGRAM.trl OUTPUT.svg|.pdf|.png`: the whole diagram of a diagram file
// written as a drawing or image without a window. Messages go to the platform, which reports
// them on standard error.
#pragma once

#include <string>

#include "output/outputdevices.h"
#include "platform/platform.h"

namespace quorvel {

// The process exit status: 0 when OUTPUT was written completely, 1 on any failure (nothing is
// left behind). The arguments were checked by ReadStartOptions.
int ExportCommand(Platform& platform, OutputDevices& devices, const std::string& input,
                  const std::string& output);

}  // namespace quorvel
