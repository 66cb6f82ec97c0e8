// Text procedures on one instance record, without knowledge of any schema.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "part21/textscan.h"

namespace quorvel {

// Removes every /* ... */ comment outside strings in place (see TextScanner); an unclosed
// comment runs to the end of the text.
void RemoveComments(std::string& text);

// Blanks (spaces and tabs) around a token are not part of it.
inline std::string_view TrimBlanks(std::string_view text) {
  // Mostly there are none: both ends are above the blank.
  if (!text.empty() && static_cast<unsigned char>(text.front()) > ' ' &&
      static_cast<unsigned char>(text.back()) > ' ')
    return text;
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

// Position of the first "(", "," or ")" outside strings in text[from, n), or n; text[from]
// stands outside strings.
inline std::size_t NextPieceDelimiter(const char* text, std::size_t from, std::size_t n) {
  return FindOutsideStrings<'(', ',', ')'>(text, from, n);
}

// Where the piece that ends at text[end] starts: just after the last "(", "," or ")" before
// end, or at 0; text holds n characters (n > end). Eight characters at a time, from the back,
// where the machine is little-endian.
inline std::size_t PieceStart(const char* text, std::size_t end, std::size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7F;
    // Exactly the zero bytes (no false hits above a true one, as the forward test may give).
    auto zeroBytes = [](std::uint64_t v) { return ~(((v & lows) + lows) | v | lows); };
    auto delimiters = [&](const char* at) {
      std::uint64_t w;
      std::memcpy(&w, at, 8);
      return zeroBytes(w ^ (std::uint64_t{'('} * 0x0101010101010101)) |
             zeroBytes(w ^ (std::uint64_t{','} * 0x0101010101010101)) |
             zeroBytes(w ^ (std::uint64_t{')'} * 0x0101010101010101));
    };
    for (; end >= 8; end -= 8) {
      if (const std::uint64_t hits = delimiters(text + end - 8))
        return end - 8 + static_cast<std::size_t>((63 - std::countl_zero(hits)) / 8) + 1;
    }
    if (end > 0 && n >= 8) {
      // The first characters (fewer than eight) as the first eight, without those from end on.
      const std::uint64_t hits = delimiters(text) & ((std::uint64_t{1} << (8 * end)) - 1);
      return hits ? static_cast<std::size_t>((63 - std::countl_zero(hits)) / 8) + 1 : 0;
    }
  }
  while (end > 0 && text[end - 1] != '(' && text[end - 1] != ',' && text[end - 1] != ')') --end;
  return end;
}

// Where the piece that ends at text[end] starts when text[from] stands outside strings and a
// delimiter (or the text's start) stands before from: just after the last "(", "," or ")"
// outside strings in text[from, end), or at from.
inline std::size_t PieceStartOutsideStrings(const char* text, std::size_t from, std::size_t end) {
  std::size_t start = from;
  for (std::size_t at = NextPieceDelimiter(text, from, end); at < end;
       at = NextPieceDelimiter(text, at + 1, end))
    start = at + 1;
  return start;
}

// Walks a record body (everything after the "=", the final ";" included) from the front and
// calls onName for every entity name and onValue for every value, in order of appearance, each
// without its surrounding blanks. Parentheses and commas only delimit: nested lists are
// flattened, the partial names of a complex instance and the type names of typed values are
// names. Delimiters inside strings delimit nothing: a string value is one value, whole with its
// apostrophes.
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
    std::size_t end = NextPieceDelimiter(text, i, n);
    if (end + 1 < n && text[end] == '(') {
      onName(TrimBlanks(body.substr(i, end - i)));
    } else {
      if (end == n) end = n - 1;
      onValue(TrimBlanks(body.substr(i, end - i)));
    }
    i = end + 1;
  }
}

// Whether a text starts an instance record: "#", digits, blanks, "=". Used after the ";" of one
// record, where a second record may follow on the same line.
inline bool StartsRecord(std::string_view text) {
  std::size_t k = 1;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
  if (text.empty() || text[0] != '#' || k == 1) return false;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
  return k < text.size() && text[k] == '=';
}

// Where the next instance record starts after the ";" at text[semicolon] when one follows on
// the same line (blanks before it are skipped), or npos.
inline std::size_t NextRecordStart(std::string_view text, std::size_t semicolon) {
  if (semicolon + 1 >= text.size()) return std::string_view::npos;  // the usual end of a line
  const std::size_t start = text.find_first_not_of(" \t", semicolon + 1);
  return start != std::string_view::npos && StartsRecord(text.substr(start))
             ? start
             : std::string_view::npos;
}

// A value that begins with "#" is a reference to another instance.
inline bool IsReference(std::string_view value) { return !value.empty() && value[0] == '#'; }

// The names and the references of a record body, each in order of appearance, exactly as
// ForEachRecordPiece gives them, without walking the other values: a name is a piece that ends
// at a "(" (before the last character), found from each "("; a reference is a piece that
// begins with "#", found from each "#". Pieces are the runs between delimiters outside strings,
// and no piece starts at the last character; nothing inside a string is looked at. onName also
// learns whether the name holds a "+".
template <class OnName, class OnReference>
void ForEachNameAndReference(std::string_view body, OnName&& onName, OnReference&& onReference) {
  const std::size_t n = body.size();
  const char* text = body.data();
  auto delimiter = [](char c) { return c == '(' || c == ',' || c == ')'; };
  OutsideStringsFinder<'(', '#', '+'> marks(text, n);
  std::size_t lastPlus = n;  // where the last "+" so far stands, n for none
  std::size_t lastOpen = n;  // where the last "(" so far stands, n for none
  for (std::size_t at = marks.Next(); at + 1 < n; at = marks.Next()) {
    std::size_t start = at;
    if (text[at] == '+') {
      lastPlus = at;
      continue;
    }
    if (text[at] == '(') {
      const std::size_t previousOpen = lastOpen;
      lastOpen = at;
      if (start == 0 || delimiter(text[start - 1])) continue;  // no piece before this "("
      start = PieceStart(text, at, n);
      // The delimiter found backwards stands outside strings unless an apostrophe lies between
      // it and this "(": then the piece is looked for forwards, from the last "(" on.
      if (start < at && HoldsApostrophe(body.substr(start, at - start)))
        start = PieceStartOutsideStrings(text, previousOpen == n ? 0 : previousOpen + 1, at);
      onName(TrimBlanks(body.substr(start, at - start)), lastPlus < at && lastPlus >= start);
      continue;
    }
    while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t')) --start;
    if (start > 0 && !delimiter(text[start - 1])) continue;  // inside a piece
    std::size_t end = NextPieceDelimiter(text, at + 1, n);
    if (end + 1 < n && text[end] == '(') continue;  // a name
    if (end == n) end = n - 1;
    onReference(TrimBlanks(body.substr(start, end - start)));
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
