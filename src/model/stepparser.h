// Parsing the loaded Part 21 file into the instance table: read and normalise the records,
// sort them by instance number, split them (first run), resolve references (second run).
#pragma once

#include <string>

#include "part21/stepsession.h"

namespace quorvel {

void ParseStepFile(StepSession& session);

// Loads and parses the Part 21 file at path without a window (command lines, benchmarks): true
// when the whole table was read; a refusal has shown its message through the platform.
bool LoadAndParseStepFile(StepSession& session, const std::string& path);

}  // namespace quorvel
