// Where both programs keep the line-feed copy of a file: in the per-user cache folder, under a
// name made from the file's path, with a record of the file it was made from. Nothing is ever
// written next to the user's file, and a copy is reused only while that file is unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "part21/crlfcopy.h"
#include "platform/platform.h"

namespace quorvel {

// True when the file has to be read through a line-feed copy: its first characters hold no
// carriage return + line feed, or a line feed without a carriage return stands anywhere in it.
bool NeedsLineFeedCopy(const std::string& path, const std::string& firstBytes);

struct LineFeedCopyPlace {
  std::string folder;  // the cache folder
  std::string copy;    // the copy in it
  std::string record;  // beside the copy: the source's path, length and time, the copy's length
  std::string source;  // the source's absolute path
};

LineFeedCopyPlace PlaceOfLineFeedCopy(Platform& platform, const std::string& source);

// True when the copy there was made from the source as it is now (same path, length and
// modification time) and is still complete.
bool LineFeedCopyIsCurrent(const LineFeedCopyPlace& place);

// Runs job (its source set) into the cache: job.copy becomes the place's copy. The record goes
// before the copy is written and comes back only when it is complete, so a copy cut short is
// never reused. OutputError when the folder or the copy cannot be written.
CrLfCopyResult RunCachedCrLfCopy(Platform& platform, CrLfCopy& job, std::int64_t fileLength,
                                 std::int64_t& unitsDone);

// What both programs say when the copy cannot be written.
std::string LineFeedCopyNotWritten(const std::string& folder);

}  // namespace quorvel
