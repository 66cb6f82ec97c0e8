#include "converter/htmlfile.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "part21/crlfcopy.h"

namespace quorvel {

namespace fs = std::filesystem;

bool HtmlFile::Create(const std::string& target) {
  Discard();
  std::error_code ec;
  target_ = target;
  // A link stays a link: the document replaces the file it points to.
  if (fs::is_symlink(target_, ec)) target_ = fs::weakly_canonical(target_, ec).string();
  const fs::file_status status = fs::status(target_, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return false;
    // Opening for appending changes nothing but fails where overwriting would.
    std::FILE* probe = std::fopen(target_.c_str(), "ab");
    if (!probe) return false;
    std::fclose(probe);
  }
  std::random_device random;
  for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.part", static_cast<unsigned>(random() & 0xFFFFFF));
    temp_ = target_ + suffix;
    file_ = std::fopen(temp_.c_str(), "wbx");  // never takes over a file that is there
  }
  if (!file_) {
    temp_.clear();
    return false;
  }
  interruptCleanup_ = std::make_unique<RemoveOnInterrupt>(temp_);
  if (fs::exists(status))
    fs::permissions(temp_, fs::status(target_, ec).permissions(), fs::perm_options::replace, ec);
  ok_ = true;
  return true;
}

void HtmlFile::Flush() {
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    ok_ = false;
  buffer_.clear();
}

bool HtmlFile::Commit() {
  if (!file_) return false;
  Flush();
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  std::error_code ec;
  if (ok_) fs::rename(temp_, target_, ec);
  if (!ok_ || ec) {
    ok_ = false;
    RemoveWrittenFile(temp_);
  }
  interruptCleanup_.reset();
  temp_.clear();
  return ok_;
}

void HtmlFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) RemoveWrittenFile(temp_);
  interruptCleanup_.reset();
  temp_.clear();
  buffer_.clear();
}

}  // namespace quorvel
