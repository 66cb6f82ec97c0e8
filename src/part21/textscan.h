// Reading Part 21 text around its strings and comments, for every reader of both programs.
//
// An apostrophe opens a string that ends at the next apostrophe; "''" inside a string is an
// apostrophe of the string (it closes the string and at once opens it again, so toggling at
// every apostrophe gives the right answer). Inside a string a backslash may start an escape:
// "\\" is one backslash, and "\S\" takes the character after it whatever it is, an apostrophe
// too ("'abc\S\'def'" is one string, as writers put it). Inside a string no character has a
// role: ";" ends no record, "/*" opens no comment, "(", ")" and "," split nothing, "#" is no
// reference and blanks stay. Outside strings "/*" opens a comment that ends at the next "*/"
// (the star of the opening may be the star of the closing, "/*/"); inside a comment an
// apostrophe opens nothing. Lines are joined without a separator, so a string or a comment may
// run over several lines: TextScanner carries where the text stands from one line to the next.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

// Position of the first of the characters Cs in text[from, n), or n. Sixteen characters at a
// time with the vector instructions every x86-64 processor has, else eight at a time where the
// machine is little-endian: records are long and the characters looked for rare.
template <char... Cs>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline std::size_t
FindFirstOf(const char* text, std::size_t from, std::size_t n) {
#if defined(__SSE2__)
  for (; from + 16 <= n; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs)))), ...);
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
      return from + static_cast<std::size_t>(std::countr_zero(mask));
  }
  if (from < n && n >= 16) {
    // The rest, fewer than sixteen characters: the last sixteen of the text, without the hits
    // before from.
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n - 16));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs)))), ...);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)) >> (16 - (n - from));
    return mask ? from + static_cast<std::size_t>(std::countr_zero(mask)) : n;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    // The lowest byte this test finds zero is a true zero byte, so the lowest hit is the first.
    auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    for (; from + 8 <= n; from += 8) {
      std::uint64_t w;
      std::memcpy(&w, text + from, 8);
      const std::uint64_t hits = (zeroBytes(w ^ (static_cast<unsigned char>(Cs) * ones)) | ...);
      if (hits) return from + static_cast<std::size_t>(std::countr_zero(hits) / 8);
    }
  }
  while (from < n && ((text[from] != Cs) && ...)) ++from;
  return from;
}

// Where a character stands with respect to strings, one character at a time: outside, inside,
// or inside after the start of an escape ("\\", "\S", "\S\", whose next character is taken
// as it is).
enum class StringState : std::uint8_t { Out, In, Back, BackS, Operand };

inline StringState NextStringState(StringState s, char c) {
  switch (s) {
    case StringState::Out:
      return c == '\'' ? StringState::In : StringState::Out;
    case StringState::In:
      return c == '\'' ? StringState::Out : c == '\\' ? StringState::Back : StringState::In;
    case StringState::Back:  // "\\" is one backslash; any other character is plain text
      return c == 'S' ? StringState::BackS : c == '\'' ? StringState::Out : StringState::In;
    case StringState::BackS:
      return c == '\\' ? StringState::Operand : c == '\'' ? StringState::Out : StringState::In;
    case StringState::Operand:
      return StringState::In;
  }
  return s;
}

// For a mask of the apostrophes of a run of characters (bit k for character k), the characters
// inside strings when the run starts outside: bit k is set when an odd number of apostrophes
// stand at 0..k, that is from an opening apostrophe up to, not including, its closing one.
inline std::uint32_t InsideStrings16(std::uint32_t quotes) {
  quotes ^= quotes << 1;
  quotes ^= quotes << 2;
  quotes ^= quotes << 4;
  quotes ^= quotes << 8;
  return quotes & 0xFFFF;
}

// Position of the first of the characters Cs in text[from, n) that stands outside strings, or n;
// text[from] must stand outside strings (it may be an opening apostrophe). Sixteen characters at
// a time: the apostrophes of each chunk give its string mask, so a record full of strings costs
// a few instructions more per chunk than one without. From the first chunk that holds a
// backslash (an escape may take an apostrophe) the rest goes character by character. When it
// finds none and endsInString is given, that tells whether the text ends inside a string.
template <char... Cs>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline std::size_t
FindOutsideStrings(const char* text, std::size_t from, std::size_t n,
                   bool* endsInString = nullptr) {
  StringState state = StringState::Out;
#if defined(__SSE2__)
  std::uint32_t inside = 0;  // 0xFFFF when the chunk starts inside a string
  const __m128i quote = _mm_set1_epi8('\''), backslash = _mm_set1_epi8('\\');
  bool escapes = false;
  // The string mask from the apostrophes alone is right up to the first backslash inside a
  // string (one outside a string has no role): a chunk with one goes character by character.
  auto backslashesIn = [&](__m128i chunk, std::uint32_t strings, std::size_t shift) {
    return ((static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, backslash))) >>
             shift) &
            strings) != 0;
  };
  for (; from + 16 <= n; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs)))), ...);
    std::uint32_t mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    const auto quotes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)));
    if (quotes == 0 && !inside) {
      if (mask) return from + static_cast<std::size_t>(std::countr_zero(mask));
      continue;
    }
    const std::uint32_t strings = InsideStrings16(quotes) ^ inside;
    if (backslashesIn(chunk, strings, 0)) {
      escapes = true;
      break;
    }
    mask &= ~strings;
    if (mask) return from + static_cast<std::size_t>(std::countr_zero(mask));
    inside = (strings & 0x8000) ? 0xFFFF : 0;
  }
  if (!escapes && from < n && n >= 16) {
    // The rest, fewer than sixteen characters: the last sixteen of the text, without those
    // before from (their apostrophes are counted already).
    const std::size_t shift = 16 - (n - from);
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n - 16));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs)))), ...);
    std::uint32_t mask = static_cast<unsigned>(_mm_movemask_epi8(hits)) >> shift;
    const std::uint32_t quotes =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote))) >> shift;
    const std::uint32_t strings = (InsideStrings16(quotes) ^ inside) & (0xFFFFu >> shift);
    if (!backslashesIn(chunk, strings, shift)) {
      mask &= ~strings;
      if (mask) return from + static_cast<std::size_t>(std::countr_zero(mask));
      if (endsInString) *endsInString = (strings >> (15 - shift)) & 1;
      return n;
    }
  }
  if (inside) state = StringState::In;
#endif
  for (; from < n; ++from) {
    const char c = text[from];
    if (state == StringState::Out && ((c == Cs) || ...)) return from;
    state = NextStringState(state, c);
  }
  if (endsInString) *endsInString = state != StringState::Out;
  return n;
}

// The positions of the characters Cs outside strings in text[0, n), one after the other (text
// starts outside strings): each chunk of sixteen characters is compared once and its hits are
// taken from a bit mask, which costs less than a new search after every hit where hits are
// close together.
template <char... Cs>
class OutsideStringsFinder {
 public:
  OutsideStringsFinder(const char* text, std::size_t n) : text_(text), n_(n) {}
  // The next position, or n when there is none.
  std::size_t Next() {
    while (mask_ == 0) {
      if (next_ >= n_) return n_;
      base_ = next_;
      next_ = base_ + 16;
      mask_ = Hits(base_);
    }
    const std::size_t at = base_ + static_cast<std::size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  // One bit per character of text[from, from + 16) that is one of Cs outside strings.
  std::uint32_t Hits(std::size_t from) {
#if defined(__SSE2__)
    if (n_ >= 16 && !escapes_) {
      // At the end, the last sixteen characters, without those before from.
      const std::size_t at = from + 16 <= n_ ? from : n_ - 16;
      const std::size_t shift = from - at;
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_ + at));
      __m128i hits = _mm_setzero_si128();
      ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs)))), ...);
      const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hits)) >> shift;
      const std::uint32_t quotes = static_cast<std::uint32_t>(_mm_movemask_epi8(
                                       _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\'')))) >>
                                   shift;
      if (quotes == 0 && !inside_) return mask;
      // Right up to the first backslash inside a string (see FindOutsideStrings).
      const std::uint32_t strings = (InsideStrings16(quotes) ^ inside_) & (0xFFFFu >> shift);
      const std::uint32_t backslashes = static_cast<std::uint32_t>(_mm_movemask_epi8(
                                            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')))) >>
                                        shift;
      if ((backslashes & strings) == 0) {
        // A chunk that is cut at the end has no successor; its carry is never read.
        inside_ = (strings & 0x8000) ? 0xFFFF : 0;
        return mask & ~strings;
      }
    }
#endif
    // From the first chunk with a backslash on (an escape may take an apostrophe), character
    // by character.
    if (!escapes_) {
      escapes_ = true;
      state_ = inside_ ? StringState::In : StringState::Out;
    }
    std::uint32_t mask = 0;
    const std::size_t end = from + 16 < n_ ? from + 16 : n_;
    for (std::size_t k = from; k < end; ++k) {
      const char c = text_[k];
      if (state_ == StringState::Out && ((c == Cs) || ...)) mask |= std::uint32_t{1} << (k - from);
      state_ = NextStringState(state_, c);
    }
    return mask;
  }

  const char* text_;
  std::size_t n_;
  std::size_t base_ = 0, next_ = 0;
  std::uint32_t mask_ = 0;
  std::uint32_t inside_ = 0;  // 0xFFFF when the next chunk starts inside a string
  bool escapes_ = false;      // a backslash was met: the rest goes character by character
  StringState state_ = StringState::Out;  // then where the next character stands
};

// Whether the text holds an apostrophe (then it may hold strings).
inline bool HoldsApostrophe(std::string_view text) {
  return std::memchr(text.data(), '\'', text.size()) != nullptr;
}

// Where Part 21 text stands, character by character, as it is fed in pieces that join without a
// separator (lines of a record, or a record after a record). It follows the comment rule of
// RemoveComments exactly, so that what it sees as a record's end is where the record ends once
// its comments are removed: a comment may close with the star of its opening ("/*/"), and a "/"
// of the text that stands right before a removed comment opens a new one with a "*" right after
// that comment ("a//*x*/*b*/c" is "ac").
class TextScanner {
 public:
  enum class Where : std::uint8_t { Text, String, Comment };

  Where Now() const { return where_; }
  bool InString() const { return where_ == Where::String; }
  bool InComment() const { return where_ == Where::Comment; }
  void Reset() { *this = TextScanner(); }
  // In the text with no "/" before that a "*" could join into a comment's opening.
  bool Plain() const { return where_ == Where::Text && slashes_ == 0; }

  // The position of the first ";" of text[from, n) that stands in the text (outside strings and
  // comments), or npos; the scanner then stands after that ";" or after the whole text. With
  // inComments a ";" inside a comment counts as well (the scanner stays in the comment).
  std::size_t FindRecordEnd(std::string_view text, std::size_t from = 0, bool inComments = false) {
    const char* p = text.data();
    const std::size_t n = text.size();
    while (from < n) {
      if (where_ == Where::Text) {
        if (slashes_ > 0 && p[from] == '*') {
          OpenComment();
          ++from;
          continue;
        }
        const std::size_t at = FindFirstOf<';', '\'', '/'>(p, from, n);
        if (at == n) {
          slashes_ = 0;
          return npos;
        }
        slashes_ = p[at] == '/' ? (at > from ? 1 : slashes_ + 1) : 0;
        from = at + 1;
        if (p[at] == ';') return at;
        if (p[at] == '\'') {
          where_ = Where::String;
          string_ = StringState::In;
        }
      } else if (where_ == Where::String) {
        if (string_ == StringState::In) {
          // Up to the next apostrophe or backslash.
          const std::size_t at = FindFirstOf<'\'', '\\'>(p, from, n);
          if (at == n) return npos;
          from = at;
        }
        string_ = NextStringState(string_, p[from++]);
        if (string_ == StringState::Out) where_ = Where::Text;
      } else {
        if (star_ && p[from] == '/') {
          CloseComment();
          ++from;
          continue;
        }
        // The next "/" after a "*" of the comment.
        const std::size_t at =
            inComments ? FindFirstOf<'/', ';'>(p, from, n) : FindFirstOf<'/'>(p, from, n);
        if (at == n) {
          star_ = p[n - 1] == '*';
          return npos;
        }
        if (p[at] == ';') {
          star_ = false;
          return at;
        }
        if (at > from && p[at - 1] == '*') {
          CloseComment();
        } else {
          star_ = false;
        }
        from = at + 1;
      }
    }
    return npos;
  }

  // Passes a whole piece and says whether it holds a ";" that FindRecordEnd finds (any of
  // them); the scanner then stands after the piece. A piece without "/" and backslash, met in
  // the plain text, is passed in the vector search for the ";" outside strings.
  bool PassPiece(std::string_view text, bool inComments = false) {
    const std::size_t n = text.size();
    if (Plain() && !std::memchr(text.data(), '/', n) && !std::memchr(text.data(), '\\', n)) {
      bool ends = false, inString = false;
      for (std::size_t from = 0;;) {
        const std::size_t at = FindOutsideStrings<';'>(text.data(), from, n, &inString);
        if (at == n) break;
        ends = true;
        from = at + 1;
      }
      if (inString) {
        where_ = Where::String;
        string_ = StringState::In;
      }
      return ends;
    }
    bool ends = false;
    for (std::size_t from = 0;;) {
      const std::size_t at = FindRecordEnd(text, from, inComments);
      if (at == npos) return ends;
      ends = true;
      from = at + 1;
    }
  }

  // Feeds one character and says where it stands: an apostrophe that opens or closes a string
  // stands in the string, the "/" and "*" of a comment's delimiters in the comment (a "/" that
  // turns out to open a comment was said to stand in the text, as its "*" was not yet seen).
  Where Step(char c) {
    switch (where_) {
      case Where::Text:
        if (c == '\'') {
          where_ = Where::String;
          string_ = StringState::In;
          slashes_ = 0;
          return Where::String;
        }
        if (c == '*' && slashes_ > 0) {
          OpenComment();
          return Where::Comment;
        }
        slashes_ = c == '/' ? slashes_ + 1 : 0;
        return Where::Text;
      case Where::String:
        string_ = NextStringState(string_, c);
        if (string_ == StringState::Out) where_ = Where::Text;
        return Where::String;
      case Where::Comment:
        if (c == '/' && star_) {
          CloseComment();
        } else {
          star_ = c == '*';
        }
        return Where::Comment;
    }
    return where_;
  }

  static constexpr std::size_t npos = std::string_view::npos;

 private:
  void OpenComment() {
    // The "/" before the star belongs to the comment: the one before it, if a "/" too, stands
    // right before the comment once the comment is removed.
    --slashes_;
    where_ = Where::Comment;
    star_ = true;
  }
  void CloseComment() {
    where_ = Where::Text;
    star_ = false;
  }

  Where where_ = Where::Text;
  std::uint32_t slashes_ = 0;              // in the text: how many "/" end it (comments taken out)
  bool star_ = false;                      // in a comment: its last character is a "*"
  StringState string_ = StringState::Out;  // in a string: where in it (an escape may be open)
};

// The pieces of text that remain once its comments are removed (comments only outside strings),
// as (start, length) pairs in order; RemoveComments joins them.
std::vector<std::pair<std::size_t, std::size_t>> CommentFreePieces(std::string_view text);

}  // namespace quorvel
