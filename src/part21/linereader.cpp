#include "part21/linereader.h"

#include <cstring>

namespace quorvel {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  pos_ = end_ = 0;
  eof_ = failed_ = false;
  return true;
}

void LineReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool LineReader::Fill() {
  if (eof_ || !file_) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.get(), 1, kBufferSize, file_);
  if (end_ < kBufferSize) {
    eof_ = true;
    if (std::ferror(file_)) failed_ = true;
  }
  return end_ > 0;
}

bool LineReader::AtEnd() {
  if (pos_ < end_) return false;
  return !Fill();
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    const char* start = buffer_.get() + pos_;
    const void* cr = std::memchr(start, '\r', end_ - pos_);
    if (cr) {
      const std::size_t len = static_cast<const char*>(cr) - start;
      line.append(start, len);
      pos_ += len + 1;
      // A line feed right after the carriage return belongs to the same line end.
      if (pos_ >= end_) Fill();
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
      return true;
    }
    line.append(start, end_ - pos_);
    pos_ = end_;
    if (!Fill()) return true;  // last line without a line end
  }
}

bool ReadFirstBytes(const std::string& path, std::size_t count, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.resize(count);
  out.resize(std::fread(out.data(), 1, count, f));
  std::fclose(f);
  return true;
}

}  // namespace quorvel
