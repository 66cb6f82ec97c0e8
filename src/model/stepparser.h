// Parsing the loaded Part 21 file into the instance table: read and normalise the records,
// sort them by instance number, split them (first run), resolve references (second run).
#pragma once

#include "part21/stepsession.h"

namespace quorvel {

void ParseStepFile(StepSession& session);

}  // namespace quorvel
