// The running system's name and version for both programs' diagnostic windows: Windows by its
// version numbers, any other system as its kernel names itself ("Linux, Version 6.1.0").
#pragma once

#include "platform/systemtext.h"

namespace quorvel {

SystemVersion CurrentSystemVersion();

}  // namespace quorvel
