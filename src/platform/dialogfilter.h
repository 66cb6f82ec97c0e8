// The choices of an Open or Save dialog as the procedures write them ("description|pattern|
// description|pattern", several patterns of one choice separated by ";"), read into entries
// whose patterns match a file name whatever its letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct DialogFilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};

std::vector<DialogFilterEntry> ParseDialogFilter(const std::string& filter);

// Whether a file name ends in ending (written in lower case), its letters in either case: the
// dialogs show "PART.STP" among the ".stp" files, so every other check of a name's ending takes
// it too.
bool EndsWithAnyCase(std::string_view name, std::string_view ending);

// A name both programs open as a Part 21 file: ".stp", "step", ".p21", ".ifc" or ".dos" at its
// end, in any letter case.
bool IsStepFileName(std::string_view name);

// A wildcard pattern that matches regardless of letter case where file names distinguish it:
// "*.STP" becomes "*.[sS][tT][pP]"; "*.*" (all files) becomes "*".
std::string AnyCasePattern(const std::string& pattern);

}  // namespace quorvel
