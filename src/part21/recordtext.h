// Text procedures on one instance record, without knowledge of any schema.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvel {

// Removes every /* ... */ comment in place; an unclosed comment runs to the end of the text.
void RemoveComments(std::string& text);

// Blanks (spaces and tabs) around a token are not part of it.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

// Walks a record body (everything after the "=", the final ";" included) from the front and
// calls onName for every entity name and onValue for every value, in order of appearance, each
// without its surrounding blanks. Parentheses and commas only delimit: nested lists are
// flattened, the partial names of a complex instance and the type names of typed values are
// names. Nothing knows about strings, so delimiters inside them delimit too.
// Position of the first "(", "," or ")" in text[from, n), or n. Eight characters at a time
// where the machine is little-endian: long values and strings are common.
inline std::size_t NextPieceDelimiter(const char* text, std::size_t from, std::size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    // The lowest byte found zero by this test is a true zero byte: the first delimiter.
    auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    for (; from + 8 <= n; from += 8) {
      std::uint64_t w;
      std::memcpy(&w, text + from, 8);
      const std::uint64_t hits = zeroBytes((w & (0xFE * ones)) ^ ('(' * ones)) |  // "(" or ")"
                                 zeroBytes(w ^ (',' * ones));
      if (hits) return from + static_cast<std::size_t>(std::countr_zero(hits) / 8);
    }
  }
  while (from < n && text[from] != '(' && text[from] != ',' && text[from] != ')') ++from;
  return from;
}

template <class OnName, class OnValue>
void ForEachRecordPiece(std::string_view body, OnName&& onName, OnValue&& onValue) {
  // One walk from the front: a piece ends at the next delimiter, and it is a name when that is
  // a "(" (one before the last character), otherwise a value. With no delimiter left the body
  // is malformed (cut short): the value takes all but the last character. The text is consumed
  // until one character (normally the ";") is left.
  const std::size_t n = body.size();
  const char* text = body.data();
  for (std::size_t i = 0; i + 1 < n;) {
    if (text[i] == '(' || text[i] == ',' || text[i] == ')') {
      ++i;
      continue;
    }
    std::size_t end = NextPieceDelimiter(text, i + 1, n);
    if (end + 1 < n && text[end] == '(') {
      onName(TrimBlanks(body.substr(i, end - i)));
    } else {
      if (end == n) end = n - 1;
      onValue(TrimBlanks(body.substr(i, end - i)));
    }
    i = end + 1;
  }
}

// The two flat lists of a record body (everything after the "="): entity names and values,
// each comma-separated, with the blanks around every piece trimmed.
struct SplitRecord {
  std::string names;
  std::string values;
};
SplitRecord SplitRecordBody(std::string_view body);

// The same split joined as names + "+" + values.
std::string ZeileZerlegen(std::string_view body);

}  // namespace quorvel
