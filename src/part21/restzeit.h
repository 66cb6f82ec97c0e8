// The main window's one-second timer: writes the remaining-time estimate to the status bar.
#pragma once

#include "part21/stepsession.h"

namespace quorvel {

void tmrRestzeit_Timer(StepSession& session);

}  // namespace quorvel
