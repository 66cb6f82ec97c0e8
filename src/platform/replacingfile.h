// A file that replaces its target only once it is complete. The text is collected in a buffer
// and written in large pieces to a temporary file beside the target (".NAME.saving-NNNNNN");
// only when every write, the flush and the close succeeded does it take the target's place,
// with the target's permissions. A failure, a discard or an interrupt (Ctrl+C, SIGTERM, SIGHUP)
// leaves the target as it was and no temporary behind; temporaries that a killed run left are
// removed by the next file made for the same target.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/interruptcleanup.h"

namespace quorvel {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { Discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False (with Cause()) when the target cannot be written: its folder is missing or not
  // writable, or it exists and is write-protected or no file. A link is followed: the file it
  // points to is replaced and the link stays.
  bool Create(const std::string& target);
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Writes the rest and puts the file in the target's place; false (with Cause(), nothing left
  // behind) when any of that failed.
  bool Commit();
  // Drops the unfinished file; the target stays as it was.
  void Discard();
  // Why the last step failed, in the system's words ("No space left on device").
  const std::string& Cause() const { return cause_; }

  // Whether fileName is the name of a temporary made for a target named targetName.
  static bool IsTemporaryOf(const std::string& fileName, const std::string& targetName);

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;
  void Flush();
  void Fail(const std::string& cause);

  std::FILE* file_ = nullptr;
  std::string target_, temp_;
  std::unique_ptr<RemoveOnInterrupt> interruptCleanup_;
  std::string buffer_;
  std::string cause_;
};

}  // namespace quorvel
