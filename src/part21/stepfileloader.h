// Loading a Part 21 file in the diagram tool: choose, check, convert bare line feeds, count
// lines and instances, check the end marker and read the header fields.
#pragma once

#include <string>

#include "part21/stepsession.h"

namespace quorvel {

// The Open dialog's choice of Part 21 files, the same in both programs.
inline constexpr const char* kStepFileFilter =
    "*.stp (STEP File)|*.STP|*.step (STEP File)|*.STEP|*.p21 (STEP File)|*.P21|"
    "*.dos (DOS-formatted File)|*.DOS|*.* (All Files)|*.*";

// An empty path asks the user with the Open dialog.
void OpenStepFile(StepSession& session, std::string path);

}  // namespace quorvel
