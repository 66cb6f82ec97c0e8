// Reads an 8-bit text file line by line. A line ends at a carriage return or a carriage
// return + line feed; a bare line feed is an ordinary character.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

class LineReader {
 public:
  // What one read from the file takes: big enough that the calls to the system are few.
  static constexpr std::size_t kBufferSize = std::size_t{1} << 18;

  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  bool AtEnd();
  // Reads the next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);
  // The same without copying: the view stays valid until the next call on the reader.
  bool ReadLine(std::string_view& line) {
    // Mostly the line before ended with a carriage return and the next one ends in the buffer.
    if (lineFeedPending_ && pos_ + 1 < end_) {
      lineFeedPending_ = false;
      if (buffer_[pos_] == '\n') ++pos_;
      if (LineInBuffer(line)) return true;
    }
    return ReadLineFromAnywhere(line);
  }
  bool Failed() const { return failed_; }  // a read error happened

  // Looks, as the file is read, for a line feed without a carriage return before it (such a
  // file has to be read through a line-feed copy). Set after Open, before the first line.
  void WatchForBareLineFeeds() { watchLineFeeds_ = true; }
  // Whether one stands in what was read so far, possibly ahead of the last line returned.
  bool SawBareLineFeed() const { return bareLineFeed_; }

 private:
  bool Fill();
  bool ReadLineFromAnywhere(std::string_view& line);
  // Takes the line from pos_ when its carriage return is in the buffer. The line feed that may
  // follow is looked for when the next line is asked for: refilling the buffer now would
  // overwrite the line.
  bool LineInBuffer(std::string_view& line) {
    const char* start = buffer_.get() + pos_;
    const void* cr = std::memchr(start, '\r', end_ - pos_);
    if (!cr) return false;
    const auto length = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    line = std::string_view(start, length);
    pos_ += length + 1;
    lineFeedPending_ = true;
    return true;
  }

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // not zero-filled: only what is read is touched
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::string spill_;  // a line longer than what is left in the buffer
  bool eof_ = false;
  bool failed_ = false;
  bool lineFeedPending_ = false;  // a line ended with a carriage return
  bool watchLineFeeds_ = false;
  bool bareLineFeed_ = false;
  char lastRead_ = '\0';  // the last character of the buffer before
};

// Whether text[0, n) holds a line feed without a carriage return before it; before is the
// character that precedes text.
bool HasBareLineFeed(const char* text, std::size_t n, char before);

// Reads up to count bytes from the start of a file; false if the file cannot be opened.
bool ReadFirstBytes(const std::string& path, std::size_t count, std::string& out);

}  // namespace quorvel
