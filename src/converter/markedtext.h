// A line of HTML under construction that knows which bytes came from the Part 21 file and which
// are markup the converter inserted, so that only the file's text is escaped when written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

class MarkedText {
 public:
  // kString: the file's text inside a string (its apostrophes too), where no character has a
  // role: the searches for text characters pass over it, and it is written as text.
  enum Kind : char { kText = 0, kMarkup = 1, kAttribute = 2, kString = 3 };
  static constexpr std::size_t npos = std::string::npos;

  std::string chars;  // the bytes as the line reads
  std::string kinds;  // one Kind per byte

  void Clear() {
    chars.clear();
    kinds.clear();
  }
  std::size_t Size() const { return chars.size(); }
  bool Empty() const { return chars.empty(); }
  char KindAt(std::size_t i) const { return kinds[i]; }
  bool IsText(std::size_t i) const { return kinds[i] == kText; }

  void AppendText(std::string_view t) { Append(t, kText); }
  void AppendMarkup(std::string_view t) { Append(t, kMarkup); }
  void AppendAttribute(std::string_view t) { Append(t, kAttribute); }
  void Append(std::string_view t, Kind kind) {
    chars.append(t);
    kinds.append(t.size(), kind);
  }
  // Bytes [pos, pos + len) of other, each keeping its kind.
  void AppendRange(const MarkedText& other, std::size_t pos, std::size_t len) {
    chars.append(other.chars, pos, len);
    kinds.append(other.kinds, pos, len);
  }
  void Swap(MarkedText& other) {
    chars.swap(other.chars);
    kinds.swap(other.kinds);
  }

  // Position of the next byte c of the file's text outside strings at or after from; markup and
  // strings are not searched.
  std::size_t FindText(char c, std::size_t from = 0) const;
  // Same for the nearer of two bytes.
  std::size_t FindTextEither(char a, char b, std::size_t from = 0) const;
  bool TextContainsAnyOf(std::string_view set, std::size_t from = 0) const;
  // The file's text in [pos, pos + len) (strings included) with the blanks around it left out.
  std::string TrimmedText(std::size_t pos, std::size_t len) const;
};

// Appends the line as HTML: markup as it is, the file's text with &, < and > escaped, and text
// inside attribute values with the apostrophe escaped as well.
void AppendHtml(std::string& out, const MarkedText& line);

// The text of a file as HTML, escaped as above: as element content, or inside an attribute value.
std::string EscapedHtml(std::string_view text, bool attribute = false);

}  // namespace quorvel
