#include "platform/replacingfile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/failurecause.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvel {

namespace fs = std::filesystem;

namespace {

int SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file));
#else
  return fsync(fileno(file));
#endif
}

const FileCalls kSystemCalls{
    [](const void* data, std::size_t size, std::FILE* file) {
      return std::fwrite(data, 1, size, file);
    },
    [](std::FILE* file) { return std::fflush(file); },
    SyncToDisk,
    [](std::FILE* file) { return std::fclose(file); },
};
const FileCalls* currentCalls = &kSystemCalls;

// The error number a failed call left, never "no error".
int LastError() { return errno != 0 ? errno : EIO; }

#ifndef _WIN32
// The temporary file is locked while its writer lives, so that the writer of the same target in
// another process can tell a killed run's file from one still being written. The lock is held
// by a second descriptor of the file, so that it lasts until the file has taken the target's
// place or has been removed.
int LockedDuplicate(std::FILE* file, const std::string& path) {
  const int fd = fileno(file);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return -1;
  // Another writer's clean-up may have removed the name between its creation and the lock.
  struct stat byName {
  }, byHandle{};
  if (stat(path.c_str(), &byName) != 0 || fstat(fd, &byHandle) != 0 ||
      byName.st_ino != byHandle.st_ino || byName.st_dev != byHandle.st_dev)
    return -1;
  return dup(fd);
}

// Removes the file when no writer holds its lock: its writer was killed.
void RemoveIfAbandoned(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
  close(fd);
}
#else
// A file open in another process cannot be removed: what goes is what a killed run left.
void RemoveIfAbandoned(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}
#endif

// Diagram-file saves of earlier versions wrote ".NAME.saving-NNNNNN"; what a killed one left goes
// too.
bool IsEarlierSaveTemporaryFor(const std::string& fileName, const std::string& targetName) {
  const std::string prefix = "." + targetName + ".saving-";
  constexpr std::size_t kDigits = 6;
  if (fileName.size() != prefix.size() + kDigits || fileName.compare(0, prefix.size(), prefix))
    return false;
  return std::all_of(fileName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), fileName.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

void RemoveStaleTemporaries(const fs::path& target) {
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string name = target.filename().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
    const std::string fileName = it->path().filename().string();
    if (IsTemporaryNameFor(fileName, name) || IsEarlierSaveTemporaryFor(fileName, name))
      RemoveIfAbandoned(it->path());
  }
}

}  // namespace

const FileCalls& SystemFileCalls() { return kSystemCalls; }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(currentCalls) {
  currentCalls = &calls;
}

ScopedFileCalls::~ScopedFileCalls() { currentCalls = previous_; }

bool IsTemporaryNameFor(const std::string& fileName, const std::string& targetName) {
  constexpr std::size_t kDigits = 6;
  const std::string suffix = ".part";
  if (fileName.size() != targetName.size() + 1 + kDigits + suffix.size()) return false;
  if (fileName.compare(0, targetName.size(), targetName) != 0) return false;
  if (fileName[targetName.size()] != '.') return false;
  for (std::size_t i = targetName.size() + 1; i < targetName.size() + 1 + kDigits; ++i) {
    const char c = fileName[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReplacingFile::Fail(const std::string& path, int errorNumber) {
  return Fail(path, ErrorCause(errorNumber));
}

bool ReplacingFile::Fail(const std::string& path, const std::string& cause) {
  if (!error_.empty()) return false;
  cause_ = cause;
  error_ = PathAndCause(path, cause);
  return false;
}

bool ReplacingFile::Open(const std::string& target) {
  Discard();
  error_.clear();
  cause_.clear();
  calls_ = currentCalls;
  std::error_code ec;
  target_ = target;
  // A link stays a link: the new file replaces the file it points to.
  if (fs::is_symlink(target_, ec)) target_ = fs::weakly_canonical(target_, ec).string();
  const fs::file_status status = fs::status(target_, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return Fail(target, EISDIR);
    if (!fs::is_regular_file(status)) return Fail(target, "Not a regular file");
    // Opening for appending changes nothing but fails where overwriting would, also where the
    // folder would let a rename replace a write-protected file.
    std::FILE* probe = std::fopen(target_.c_str(), "ab");
    if (!probe) return Fail(target, LastError());
    std::fclose(probe);
  }
  RemoveStaleTemporaries(target_);

  std::random_device random;
  int lastError = EEXIST;
  for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.part", static_cast<unsigned>(random() & 0xFFFFFF));
    temp_ = target_ + suffix;
    errno = 0;
    file_ = std::fopen(temp_.c_str(), "wbx");  // never takes over a file that is there
    if (!file_) {
      lastError = LastError();
      if (lastError != EEXIST) break;
      continue;
    }
#ifndef _WIN32
    lockFd_ = LockedDuplicate(file_, temp_);
    if (lockFd_ < 0) {
      std::fclose(file_);
      file_ = nullptr;
    }
#endif
  }
  if (!file_) {
    temp_.clear();
    return Fail(target, lastError);
  }
  interruptCleanup_ = std::make_unique<RemoveOnInterrupt>(temp_);
  if (fs::exists(status))
    fs::permissions(temp_, fs::status(target_, ec).permissions(), fs::perm_options::replace, ec);
  return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (!file_ || !ok()) return false;
  if (bytes.empty()) return true;
  errno = 0;
  if (calls_->write(bytes.data(), bytes.size(), file_) != bytes.size())
    return Fail(target_, LastError());
  return true;
}

void ReplacingFile::FlushBuffer() {
  Write(buffer_);
  buffer_.clear();
}

void ReplacingFile::Close() {
  if (!file_) return;
  errno = 0;
  if (calls_->close(file_) != 0) Fail(target_, LastError());
  file_ = nullptr;
}

bool ReplacingFile::WriteOut() {
  if (!file_) {
    Fail(target_, "The file was not opened");
    return false;
  }
  FlushBuffer();
  if (ok()) {
    errno = 0;
    if (calls_->flush(file_) != 0) Fail(target_, LastError());
  }
  if (ok()) {
    errno = 0;
    // Systems that cannot sync this kind of file say so; the data went as far as they go.
    if (calls_->sync(file_) != 0 && errno != EINVAL && errno != ENOTSUP) Fail(target_, LastError());
  }
  Close();
  return ok();
}

bool ReplacingFile::Commit() {
  if (WriteOut()) {
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) Fail(target_, ErrorCause(ec));
  }
  if (!ok()) {
    Discard();
    return false;
  }
  temp_.clear();
  Discard();
  return true;
}

bool ReplacingFile::Finish() {
  if (!WriteOut()) {
    Discard();
    return false;
  }
  buffer_.clear();
  buffer_.shrink_to_fit();
#ifndef _WIN32
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
#endif
  finished_ = true;
  return true;
}

namespace {

// A name beside target of the temporary form that no file has yet.
std::string FreeTemporaryName(const std::string& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 64; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.part", static_cast<unsigned>(random() & 0xFFFFFF));
    std::error_code ec;
    if (!fs::exists(target + suffix, ec) && !ec) return target + suffix;
  }
  return {};
}

}  // namespace

std::string InstallTogether(const std::vector<ReplacingFile*>& files) {
  struct Done {
    ReplacingFile* file;
    std::string kept;  // the old target under a temporary name, empty when there was none
  };
  std::vector<Done> done;
  std::string error;
  for (ReplacingFile* file : files) {
    if (!file->finished_ || !file->ok()) {
      error = file->ok() ? PathAndCause(file->target_, "The file was not finished") : file->Error();
      break;
    }
    std::error_code ec;
    std::string kept;
    if (fs::exists(file->target_, ec)) {
      kept = FreeTemporaryName(file->target_);
      if (kept.empty()) {
        error = PathAndCause(file->target_, ErrorCause(EEXIST));
        break;
      }
      fs::create_hard_link(file->target_, kept, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(file->target_, kept, ec);
      }
      if (ec) {
        std::error_code ignored;
        fs::remove(kept, ignored);
        error = PathAndCause(file->target_, ErrorCause(ec));
        break;
      }
    }
    fs::rename(file->temp_, file->target_, ec);
    if (ec) {
      std::error_code ignored;
      if (!kept.empty()) fs::remove(kept, ignored);
      error = PathAndCause(file->target_, ErrorCause(ec));
      break;
    }
    done.push_back({file, kept});
  }
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    std::error_code ec;
    if (!error.empty()) {
      // Undone, newest first: the old file back, or no file where there was none.
      if (it->kept.empty())
        fs::remove(it->file->target_, ec);
      else
        fs::rename(it->kept, it->file->target_, ec);
    } else if (!it->kept.empty()) {
      fs::remove(it->kept, ec);
    }
    it->file->temp_.clear();  // renamed: no temporary of this file is left
  }
  for (ReplacingFile* file : files) file->Discard();  // the temporaries not put in place go
  return error;
}

void ReplacingFile::Discard() {
  finished_ = false;
  buffer_.clear();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) {
    std::error_code ec;
    if (fs::is_regular_file(temp_, ec)) fs::remove(temp_, ec);
  }
#ifndef _WIN32
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
#endif
  interruptCleanup_.reset();
  temp_.clear();
}

std::string ReplaceFileWith(const std::string& path, std::string_view bytes) {
  ReplacingFile file;
  if (file.Open(path) && file.Write(bytes)) file.Commit();
  return file.Error();
}

}  // namespace quorvel
