// The choices of an Open or Save dialog as the procedures write them ("description|pattern|
// description|pattern", several patterns of one choice separated by ";"), read into entries
// whose patterns match a file name whatever its letter case.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

struct DialogFilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};

std::vector<DialogFilterEntry> ParseDialogFilter(const std::string& filter);

// A wildcard pattern that matches regardless of letter case where file names distinguish it:
// "*.STP" becomes "*.[sS][tT][pP]"; "*.*" (all files) becomes "*".
std::string AnyCasePattern(const std::string& pattern);

}  // namespace quorvel
