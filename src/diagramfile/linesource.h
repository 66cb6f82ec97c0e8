// The lines of a diagram file, read in large blocks. A line ends at a carriage return + line
// feed, a carriage return or a line feed, so a file whose line ends an editor or a version
// control system turned into bare line feeds reads as the file that was written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

class LineSource {
 public:
  // Thrown when a line is asked for and there is none, or the file cannot be read.
  struct ReadFailure {};

  LineSource() = default;
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  bool Open(const std::string& path);
  // The next line without its line end; the view stays valid until the next call.
  std::string_view Next();
  // Bytes taken so far (lines and their ends) and the file's length.
  std::int64_t BytesRead() const { return consumed_ + static_cast<std::int64_t>(pos_); }
  std::int64_t Size() const { return size_; }

 private:
  // Keeps the unread rest at the buffer's start and reads more after it; false at the end.
  bool Fill();

  static constexpr std::size_t kBlock = std::size_t{1} << 18;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;        // the next unread byte
  std::size_t end_ = 0;        // the end of what was read
  std::int64_t consumed_ = 0;  // bytes of the file before the buffer's start
  std::int64_t size_ = 0;
  bool eof_ = false;
  bool lineFeedMayFollow_ = false;  // the last line ended with a carriage return
};

}  // namespace quorvel
