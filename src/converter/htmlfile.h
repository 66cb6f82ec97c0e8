// The HTML document being written: output is collected in a buffer and written in large pieces
// into a new file beside the target, which takes the target's place only when it is complete.
// So neither a failure nor an interrupt (Ctrl+C, SIGTERM, SIGHUP) leaves a truncated document.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/interruptcleanup.h"

namespace quorvel {

class HtmlFile {
 public:
  HtmlFile() = default;
  ~HtmlFile() { Discard(); }
  HtmlFile(const HtmlFile&) = delete;
  HtmlFile& operator=(const HtmlFile&) = delete;

  // False when the target cannot be written: its folder is missing or not writable, or it
  // exists and is write-protected or no file.
  bool Create(const std::string& target);
  std::string& Buffer() { return buffer_; }
  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_ += "\r\n";
    FlushIfFull();
  }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushAt) Flush();
  }
  bool ok() const { return ok_; }
  // Writes the rest and puts the document in the target's place; false (and nothing left
  // behind) when that fails.
  bool Commit();
  // Drops the unfinished document; the target stays as it was.
  void Discard();

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  void Flush();

  std::FILE* file_ = nullptr;
  std::string target_, temp_;
  std::unique_ptr<RemoveOnInterrupt> interruptCleanup_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace quorvel
