// Counters of the long operation that is running (loading, converting line feeds, parsing,
// saving); the remaining-time estimate reads them once a second.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

struct LongOperation {
  std::string StepFile;    // the Part 21 file read: its line-feed copy when it has bare line feeds
  std::string ChosenFile;  // the file as the user chose it (the recent files keep this one)
  std::int64_t LineCount = 0;        // physical lines counted by the loader
  std::int64_t InstanceRecords = 0;  // instance records counted by the loader, as the parser
                                     // will form them: what its tables are sized by
  bool AbortRequested = false;       // set by the Cancel button, cleared by whoever acts on it
  std::string OperationMode;         // "Datei", "Unix", "ParseRead", ... or empty when idle
  std::uint32_t OperationStart = 0;
  std::int64_t FileLength = 0;
  std::int64_t UnitsDone = 0;
  std::int64_t BytesRead = 0;
  std::int64_t LinesRead = 0;
  std::int64_t RecordIndex = 0;
};

}  // namespace quorvel
