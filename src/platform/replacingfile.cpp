#include "platform/replacingfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace quorvel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".saving-";

std::string ErrnoText() { return std::strerror(errno); }

// Removes a file this program wrote, but never anything that is not a regular file.
void RemoveTemporary(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

}  // namespace

bool ReplacingFile::IsTemporaryOf(const std::string& fileName, const std::string& targetName) {
  const std::string start = "." + targetName + kTemporaryMark;
  if (fileName.size() <= start.size() || fileName.compare(0, start.size(), start) != 0)
    return false;
  return fileName.find_first_not_of("0123456789", start.size()) == std::string::npos;
}

void ReplacingFile::Fail(const std::string& cause) {
  if (cause_.empty()) cause_ = cause;
}

bool ReplacingFile::Create(const std::string& target) {
  Discard();
  cause_.clear();
  std::error_code ec;
  target_ = target;
  if (fs::is_symlink(target_, ec)) target_ = fs::weakly_canonical(target_, ec).string();
  const fs::file_status status = fs::status(target_, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) {
      Fail(std::strerror(EISDIR));
      return false;
    }
    if (!fs::is_regular_file(status)) {
      Fail("not a regular file");
      return false;
    }
    // Opening for appending changes nothing but fails where overwriting would: a folder that
    // is writable would otherwise let a write-protected file be replaced.
    std::FILE* probe = std::fopen(target_.c_str(), "ab");
    if (!probe) {
      Fail(ErrnoText());
      return false;
    }
    std::fclose(probe);
  }

  const fs::path place(target_);
  const std::string name = place.filename().string();
  fs::path folder = place.parent_path();
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec))
    if (IsTemporaryOf(it->path().filename().string(), name)) RemoveTemporary(it->path());

  std::random_device random;
  for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
    temp_ = (folder / ("." + name + kTemporaryMark + std::to_string(random() % 1000000))).string();
    file_ = std::fopen(temp_.c_str(), "wbx");  // never takes over a file that is there
  }
  if (!file_) {
    Fail(ErrnoText());
    temp_.clear();
    return false;
  }
  interruptCleanup_ = std::make_unique<RemoveOnInterrupt>(temp_);
  if (fs::exists(status))
    fs::permissions(temp_, status.permissions(), fs::perm_options::replace, ec);
  return true;
}

void ReplacingFile::Flush() {
  // After a failed write the rest is not tried: the file is dropped at the commit.
  if (!buffer_.empty() && file_ && cause_.empty() &&
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    Fail(ErrnoText());
  buffer_.clear();
}

bool ReplacingFile::Commit() {
  if (!file_) return false;
  Flush();
  if (std::fflush(file_) != 0) Fail(ErrnoText());
  if (std::fclose(file_) != 0) Fail(ErrnoText());
  file_ = nullptr;
  if (cause_.empty()) {
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) Fail(ec.message());
  }
  const bool done = cause_.empty();
  if (!done) RemoveTemporary(temp_);
  interruptCleanup_.reset();
  temp_.clear();
  return done;
}

void ReplacingFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) RemoveTemporary(temp_);
  interruptCleanup_.reset();
  temp_.clear();
  buffer_.clear();
}

}  // namespace quorvel
