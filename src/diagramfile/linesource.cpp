/*
 * Splits a file into lines held in one reusable buffer. Open must succeed before Next is called;
 * Next scans from pos_ for a line end and calls Fill when the buffer runs out. Fill may move or
 * replace the buffer, so positions are kept as offsets and pointers are taken afresh after it.
 */
#include "diagramfile/linesource.h"

#include <cstring>

namespace quorvel {

LineSource::~LineSource() {
  if (file_) std::fclose(file_);
}

bool LineSource::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
  std::rewind(file_);
  if (size_ < 0) size_ = 0;
  capacity_ = kBlock;
  buffer_ = std::make_unique<char[]>(capacity_);
  return true;
}

bool LineSource::Fill() {
  if (eof_ || !file_) return false;
  // The unread rest moves to the front; a line longer than the buffer makes it grow.
  const std::size_t rest = end_ - pos_;
  // A full buffer must grow here, or fread would be asked for zero bytes and its zero result taken
  // for the end of the file.
  if (rest == capacity_) {
    auto bigger = std::make_unique<char[]>(capacity_ * 2);
    std::memcpy(bigger.get(), buffer_.get(), rest);
    buffer_ = std::move(bigger);
    capacity_ *= 2;
  } else if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, rest);
  }
  consumed_ += static_cast<std::int64_t>(pos_);
  pos_ = 0;
  end_ = rest;
  const std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
  end_ += got;
  if (got == 0) {
    if (std::ferror(file_)) throw ReadFailure{};
    eof_ = true;
    return false;
  }
  return true;
}

std::string_view LineSource::Next() {
  // The line feed of a CR LF pair is skipped only now, because it may lie in the next block, and
  // fetching it earlier could have moved the bytes under the view just returned.
  if (lineFeedMayFollow_) {
    lineFeedMayFollow_ = false;
    if (pos_ == end_) Fill();
    if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
  }
  if (pos_ == end_ && !Fill()) throw ReadFailure{};
  std::size_t scanned = pos_;
  for (;;) {
    const char* p = buffer_.get() + scanned;
    const char* const stop = buffer_.get() + end_;
    while (p < stop && *p != '\n' && *p != '\r') ++p;
    if (p < stop) {
      const std::string_view line(buffer_.get() + pos_,
                                  static_cast<std::size_t>(p - buffer_.get()) - pos_);
      pos_ = static_cast<std::size_t>(p - buffer_.get()) + 1;
      lineFeedMayFollow_ = *p == '\r';
      return line;
    }
    // No line end in the buffer: more is read, or the file's last line ends without one.
    const std::size_t searched = end_ - pos_;
    if (!Fill()) {
      const std::string_view line(buffer_.get() + pos_, end_ - pos_);
      pos_ = end_;
      return line;
    }
    scanned = pos_ + searched;
  }
}

}  // namespace quorvel
