// The copy behind both programs' line-feed conversion: reads a file with bare line feeds in
// blocks of 1 KiB and writes every line with carriage return + line feed, optionally joining
// the physical lines of each record into one. Lines that end with carriage return + line feed
// already are copied as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace quorvel {

enum class CrLfCopyResult { Done, Aborted, InputError, OutputError };

struct CrLfCopy {
  std::string source;
  std::string copy;         // replaced if it exists
  bool joinRecords = true;  // join lines until one ends with ";"
  // Called after each block with the blocks read so far; true asks to stop (the user cancelled).
  std::function<bool(std::int64_t unitsDone)> afterBlock;
  // Called when a block has written at least one line.
  std::function<void(std::int64_t unitsDone)> linesWritten;
};

// Runs the copy; fileLength is the source's length and unitsDone counts the blocks (1-based
// while running, 0 afterwards). Whatever ends it early leaves no copy behind.
CrLfCopyResult RunCrLfCopy(const CrLfCopy& job, std::int64_t fileLength, std::int64_t& unitsDone);

// Removes a file this program wrote, but never anything that is not a regular file.
void RemoveWrittenFile(const std::string& path);

}  // namespace quorvel
