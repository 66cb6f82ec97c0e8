// Text procedures on one instance record, without knowledge of any schema.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Removes every /* ... */ comment in place; an unclosed comment runs to the end of the text.
void RemoveComments(std::string& text);

// Blanks (spaces and tabs) around a token are not part of it.
std::string_view TrimBlanks(std::string_view text);

// Walks a record body (everything after the "=", the final ";" included) from the front and
// calls onName for every entity name and onValue for every value, in order of appearance, each
// without its surrounding blanks. Parentheses and commas only delimit: nested lists are
// flattened, the partial names of a complex instance and the type names of typed values are
// names. Nothing knows about strings, so delimiters inside them delimit too.
template <class OnName, class OnValue>
void ForEachRecordPiece(std::string_view body, OnName&& onName, OnValue&& onValue) {
  constexpr auto npos = std::string_view::npos;
  // Next position of each delimiter at or after the front, found again only once passed:
  // this keeps the walk linear in the length of the body.
  std::size_t open = 0, comma = 0, close = 0;
  bool first = true;
  std::size_t i = 0;
  const std::size_t n = body.size();
  auto next = [&](std::size_t& at, char c) {
    if (first || (at != npos && at < i)) at = body.find(c, i);
    return at;
  };
  // The text is consumed until one character (normally the ";") is left.
  while (n - i > 1) {
    const char c = body[i];
    if (c == '(' || c == ',' || c == ')') {
      ++i;
      continue;
    }
    const std::size_t o = next(open, '(');
    const std::size_t k = next(comma, ',');
    const std::size_t e = next(close, ')');
    first = false;
    // A value ends at the nearer of the next "," and the next ")". With no ")" left the body
    // is malformed (cut short): the next "," ends the value, or else all but the last character.
    std::size_t m;
    if (e != npos)
      m = (k != npos && k < e) ? k : e;
    else
      m = (k != npos) ? k : n - 1;
    if (o != npos && o < m) {
      onName(TrimBlanks(body.substr(i, o - i)));
      i = o + 1;
    } else {
      onValue(TrimBlanks(body.substr(i, m - i)));
      i = m + 1;
    }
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
