#include "part21/linereader.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  pos_ = end_ = 0;
  eof_ = failed_ = lineFeedPending_ = watchLineFeeds_ = bareLineFeed_ = false;
  lastRead_ = '\0';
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
  if (watchLineFeeds_ && !bareLineFeed_ && end_ > 0) {
    bareLineFeed_ = HasBareLineFeed(buffer_.get(), end_, lastRead_);
    lastRead_ = buffer_[end_ - 1];
  }
  return end_ > 0;
}

bool LineReader::AtEnd() {
  if (lineFeedPending_) {
    // A line feed right after the carriage return belongs to the same line end.
    lineFeedPending_ = false;
    if (pos_ >= end_) Fill();
    if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
  }
  if (pos_ < end_) return false;
  return !Fill();
}

// Any line: at the start of the file, across the end of the buffer, at the end of the file.
bool LineReader::ReadLineFromAnywhere(std::string_view& line) {
  line = {};
  if (AtEnd()) return false;
  if (LineInBuffer(line)) return true;
  // The line runs over the end of the buffer: it is collected in spill_.
  spill_.assign(buffer_.get() + pos_, end_ - pos_);
  for (pos_ = end_; Fill(); pos_ = end_) {
    const void* cr = std::memchr(buffer_.get(), '\r', end_);
    const std::size_t length =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - buffer_.get()) : end_;
    spill_.append(buffer_.get(), length);
    if (cr) {
      pos_ = length + 1;
      lineFeedPending_ = true;
      break;
    }
  }
  line = spill_;  // at the end of the file, the last line without a line end
  return true;
}

bool LineReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLine(view);
  line.assign(view);
  return read;
}

bool HasBareLineFeed(const char* text, std::size_t n, char before) {
  if (n == 0) return false;
  bool bare = text[0] == '\n' && before != '\r';
  std::size_t k = 1;
#if defined(__SSE2__)
  // Sixteen characters at a time, each against the one before it: most files have a line feed
  // on every line, so this runs over the whole file.
  const __m128i lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r');
  __m128i found = _mm_setzero_si128();
  for (; k + 16 <= n; k += 16) {
    const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    const __m128i before16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k - 1));
    found = _mm_or_si128(found, _mm_andnot_si128(_mm_cmpeq_epi8(before16, carriageReturn),
                                                 _mm_cmpeq_epi8(at, lineFeed)));
  }
  bare = bare || _mm_movemask_epi8(found) != 0;
#endif
  for (; k < n && !bare; ++k) bare = text[k] == '\n' && text[k - 1] != '\r';
  return bare;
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
