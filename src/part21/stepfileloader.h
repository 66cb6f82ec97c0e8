// Loading a Part 21 file in the diagram tool: choose, check, convert bare line feeds, count
// lines and instances, check the end marker and read the header fields.
#pragma once

#include <string>

#include "part21/stepsession.h"

namespace quorvel {

// An empty path asks the user with the Open dialog.
void OpenStepFile(StepSession& session, std::string path);

}  // namespace quorvel
