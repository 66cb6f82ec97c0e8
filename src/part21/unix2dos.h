// Copies a file with bare line feeds into the per-user cache folder with carriage return + line
// feed line ends, joining the physical lines of each record into one.
#pragma once

#include <string>

#include "part21/stepsession.h"

namespace quorvel {

// On success path becomes the copy's path. On abort path is unchanged, the copy is deleted and
// AbortRequested stays set for the caller. If the copy cannot be written, the user is told,
// nothing is left behind, path is unchanged and false is returned.
bool Unix2Dos(StepSession& session, std::string& path);

}  // namespace quorvel
