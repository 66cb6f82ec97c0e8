// A file written as a whole: the bytes go into a temporary file beside the target, which takes
// the target's place only when every byte has reached the disk (writes, flush, sync and close
// all succeeded). A failure, an interrupt (Ctrl+C, SIGTERM, SIGHUP) or a kill leaves the old
// file as it was; what a killed run leaves beside it is removed by the next writer of the same
// target.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interruptcleanup.h"

namespace quorvel {

// The calls through which a written file's data travel to the disk. Tests put in calls that fail
// as a full disk does (ScopedFileCalls); each sets errno when it fails.
struct FileCalls {
  std::size_t (*write)(const void* data, std::size_t size, std::FILE* file);
  int (*flush)(std::FILE* file);  // 0, or EOF on failure
  int (*sync)(std::FILE* file);   // 0, or -1 on failure: the data are on the disk
  int (*close)(std::FILE* file);  // 0, or EOF on failure; the file is closed either way
};
const FileCalls& SystemFileCalls();

// While it lives, every ReplacingFile opened uses these calls.
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  const FileCalls* previous_;
};

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { Discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Checks that the target can be replaced (a link is followed to its file; an existing target
  // must be a file that may be written) and opens a temporary file of its own beside it,
  // named "NAME.XXXXXX.part". Temporaries of that form that no running writer holds are
  // removed first. False, with Error() set, when the target cannot be written.
  bool Open(const std::string& target);
  // False once any write failed; later writes do nothing.
  bool Write(std::string_view bytes);
  // Bytes collected for the file, for writers that append many small pieces: FlushIfFull writes
  // them in large pieces, Commit writes the rest.
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushAt) FlushBuffer();
  }
  // Puts the written file in the target's place (with the old file's permissions); false, with
  // Error() set and nothing left behind, when any step failed.
  bool Commit();
  // Drops the unfinished file; the target stays as it was.
  void Discard();
  // For a set of files that take their places together (InstallTogether): writes the rest and
  // closes the temporary file with the same checks as Commit, but leaves it beside the target.
  // The lock goes with the file's descriptors, so that a set of any size holds none open.
  // False, with Error() set and nothing left behind, when any step failed.
  bool Finish();

  bool ok() const { return error_.empty(); }
  // "PATH: CAUSE" of the first failure, empty while all went well.
  const std::string& Error() const { return error_; }
  // The CAUSE alone.
  const std::string& Cause() const { return cause_; }
  // The file that is replaced: the target, or the file a link named as target points to.
  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temp_; }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;
  void FlushBuffer();
  bool Fail(const std::string& path, int errorNumber);
  bool Fail(const std::string& path, const std::string& cause);
  void Close();
  bool WriteOut();  // the rest of the buffer, flush, sync and close
  friend std::string InstallTogether(const std::vector<ReplacingFile*>& files);
  bool finished_ = false;

  const FileCalls* calls_ = nullptr;
  std::FILE* file_ = nullptr;
  int lockFd_ = -1;  // holds the temporary file's lock where the system has file locks
  std::string target_, temp_, error_, cause_;
  std::string buffer_;
  std::unique_ptr<RemoveOnInterrupt> interruptCleanup_;
};

// Puts finished files (ReplacingFile::Finish) in their targets' places, in the order given. Each
// target that exists is first kept under a temporary name of its own (a second link to it, or a
// copy where the file system has no links), so that when one step fails the targets already
// replaced get their old files back: all files are replaced or none. Empty when done, else
// "PATH: CAUSE"; the temporary files are gone either way.
std::string InstallTogether(const std::vector<ReplacingFile*>& files);

// Replaces the file with the bytes through a ReplacingFile; empty when written, else
// "PATH: CAUSE".
std::string ReplaceFileWith(const std::string& path, std::string_view bytes);

// The name of a writer's temporary file for a target: "NAME.XXXXXX.part" with six hex digits.
bool IsTemporaryNameFor(const std::string& fileName, const std::string& targetName);

}  // namespace quorvel
