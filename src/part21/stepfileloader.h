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

// The status of a loaded file, ready for its parse.
inline constexpr const char* kReadyToParse = "Ready to parse file...";

// An empty path asks the user with the Open dialog.
void OpenStepFile(StepSession& session, std::string path);

// The window and counters with no file loaded, where every failed load ends, and a parse that
// ran out of memory (parsing the same file again would only fail again).
void ShowNoFileLoaded(StepSession& session);

}  // namespace quorvel
