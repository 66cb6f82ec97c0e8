// `trellith --stats FILE [--json]`: loads and parses a Part 21 file without a window and prints
// its statistics (model/statistics.h) as text or as one JSON object. The texts serve the File
// Information window too.
#pragma once

#include <ostream>
#include <string>

#include "model/statistics.h"
#include "platform/platform.h"

namespace quorvel {

// The figures as lines of text; bytes of names that are control characters are shown as \xHH.
std::string StatisticsText(const std::string& file, const FileStatistics& stats);
// One JSON object (fields listed in README.md), valid UTF-8: a name that is not valid UTF-8 is
// read as ISO 8859-1, control characters are \u-escaped.
std::string StatisticsJson(const std::string& file, const FileStatistics& stats);
// A JSON string literal for the bytes of text, as above.
std::string JsonString(std::string_view text);

// The process exit status: 0 when the statistics were printed to out, 1 when the file was
// refused or could not be parsed (the message goes to the platform, which reports it on
// standard error).
int StatsCommand(Platform& platform, const std::string& input, bool json, std::ostream& out);

}  // namespace quorvel
