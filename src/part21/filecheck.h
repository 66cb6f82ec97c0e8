// What the loaders of both programs check while they read a file line by line: how many
// instance records the parser will find in it, and whether it ends with its end marker.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "part21/recordtext.h"
#include "part21/textscan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

// Counts instance records the way the parser forms them, whatever the line layout: physical
// lines joined until one holds a ";" outside strings and comments (both may run over several
// lines), comments removed, and a record that then begins with "#" is an instance. So "#7" on
// one line and "=A();" on the next count once, as the parser will read them, "#1=A();#2=B();"
// on one line counts twice, and "#1=A('a;b');" once. Keeps no more of a record than it needs
// to decide.
class InstanceRecordCounter {
 public:
  // Whether the line holds a ";" that ends a record.
  bool Line(std::string_view line) {
    // The common line, one whole instance record that ends the line, is counted at once.
    if (!open_ && !line.empty() && line[0] == '#' && line.back() == ';' && OneWholeRecord(line)) {
      ++count_;
      return true;
    }
    return AnyLine(line);
  }
  // For a line that ends with ";": whether that is its only ";" or "/", it holds no backslash
  // (an escape in a string may take an apostrophe) and its apostrophes pair up, so that the
  // line is one whole record without comments, whatever its strings hold. One pass that only
  // counts the apostrophes (their parity, folded with XOR) costs less than following the
  // strings; a line this does not decide goes the long way.
  // Whether an odd number of the sixteen low bits are set (without a popcount instruction,
  // which not every processor of the target has).
  static bool OddBits(std::uint32_t bits) {
    bits ^= bits >> 8;
    bits ^= bits >> 4;
    bits ^= bits >> 2;
    bits ^= bits >> 1;
    return (bits & 1) != 0;
  }
  static bool OneWholeRecord(std::string_view line) {
    const char* text = line.data();
    const std::size_t n = line.size();
    std::size_t from = 0;
#if defined(__SSE2__)
    std::uint32_t quotes = 0;
    const __m128i semicolon = _mm_set1_epi8(';'), slash = _mm_set1_epi8('/'),
                  quote = _mm_set1_epi8('\''), backslash = _mm_set1_epi8('\\');
    // The hits: ";", "/" and "\\"; a backslash is never the last character, so it says no.
    auto hitsOf = [&](__m128i chunk) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, semicolon), _mm_cmpeq_epi8(chunk, slash)),
                       _mm_cmpeq_epi8(chunk, backslash))));
    };
    for (; from + 16 <= n; from += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
      const std::uint32_t hits = hitsOf(chunk);
      quotes ^= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)));
      if (hits) {
        if (from + static_cast<std::size_t>(std::countr_zero(hits)) + 1 != n) return false;
        return !OddBits(quotes);
      }
    }
    if (from < n && n >= 16) {
      // The rest, fewer than sixteen characters: the last sixteen of the line, without those
      // before from.
      const std::size_t shift = 16 - (n - from);
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n - 16));
      const std::uint32_t hits = hitsOf(chunk) >> shift;
      quotes ^=
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote))) >> shift;
      return hits == (std::uint32_t{1} << (15 - shift)) && !OddBits(quotes);
    }
    bool odd = OddBits(quotes);
#else
    bool odd = false;
#endif
    for (; from < n; ++from) {
      const char c = text[from];
      if (c == '\'') odd = !odd;
      if (c == ';' || c == '/' || c == '\\') return from + 1 == n && !odd;
    }
    return false;
  }

  // Counts a record left open by the end of the file, as the parser takes it too.
  void Finish();
  std::int64_t Count() const { return count_; }

 private:
  bool AnyLine(std::string_view line);
  void Piece(std::string_view piece);  // a line, or its part up to and with a ";"
  void Close();
  std::int64_t count_ = 0;
  bool open_ = false;     // a record has begun and not yet met its ";"
  bool decided_ = false;  // whether it is an instance is known already
  bool isInstance_ = false;
  std::string head_;  // its text while a "/" at its start leaves that open
  TextScanner scan_;  // where the open record's text stands
};

// The end check: the last line that holds a ";" must hold the end marker (Trellith asks for
// "END-ISO-10303-21", Parvane for "ISO-10303-21"). Signature sections that follow it
// ("SIGNATURE;" up to "ENDSEC;", as newer editions of the format allow) do not change that.
class EndMarkerCheck {
 public:
  explicit EndMarkerCheck(std::string_view marker)
      : marker_(marker),
        anchor_(marker.find('-') == std::string_view::npos ? 0 : marker.find('-')) {}
  void TerminatedLine(std::string_view line) {
    // An instance record (most lines) is neither "SIGNATURE;" nor the end of a signature.
    if (!inSignature_ && !line.empty() && line[0] == '#' && line.size() <= kKeptLength) {
      Keep(line);
      return;
    }
    AnyTerminatedLine(line);
  }
  bool Passed() const { return !inSignature_ && LastHolds(); }

 private:
  // Only the last terminated line counts, so it is kept and searched when asked for; a long
  // line is searched at once instead of being kept.
  static constexpr std::size_t kKeptLength = 512;

  void AnyTerminatedLine(std::string_view line);
  void Keep(std::string_view line) {
    lastSearched_ = false;
    lastLength_ = line.size();
    if (lastLength_ > 0) std::memcpy(last_, line.data(), lastLength_);
  }
  // Whether line holds the marker. The search starts from the marker's "-", which is rare in
  // records (unlike its letters and digits).
  bool Holds(std::string_view line) const;
  bool LastHolds() const {
    return lastSearched_ ? lastHolds_ : Holds(std::string_view(last_, lastLength_));
  }

  std::string_view marker_;
  std::size_t anchor_;      // the position in the marker of the character looked for first
  char last_[kKeptLength];  // the last terminated line, unless it was searched at once
  std::size_t lastLength_ = 0;
  bool lastSearched_ = true;
  bool lastHolds_ = false;
  bool inSignature_ = false;
};

}  // namespace quorvel
