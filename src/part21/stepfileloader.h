// Loading a Part 21 file in the diagram tool: choose, check, convert bare line feeds, count
// lines and instances, check the end marker and read the header fields.
#pragma once

#include <string>

#include "part21/stepsession.h"

namespace quorvel {

// The Open dialog's choice of Part 21 files, the same in both programs: first every kind of
// Part 21 file at once (IFC files are Part 21 files too), then one entry per kind.
inline constexpr const char* kStepFileFilter =
    "*.stp *.step *.p21 *.ifc (Part 21 File)|*.STP;*.STEP;*.P21;*.IFC|"
    "*.stp (STEP File)|*.STP|*.step (STEP File)|*.STEP|*.p21 (STEP File)|*.P21|"
    "*.dos (DOS-formatted File)|*.DOS|*.* (All Files)|*.*";

// Why a file of more than kMaxInstances instances is refused, by the loader or the parser.
inline constexpr const char* kTooManyInstances =
    "This STEP File contains too many entities. Due to technical reason, Trellith is limited to "
    "32768 entities per STEP file. As a workaround, create a copy of the STEP file and delete "
    "those parts of the data section which are not relevant for the Diagram you intend to "
    "create.";

// An empty path asks the user with the Open dialog.
void OpenStepFile(StepSession& session, std::string path);

}  // namespace quorvel
