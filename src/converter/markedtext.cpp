/*
 * Finds bytes of a line by their kind and writes the line out as HTML. The two strings of a
 * MarkedText run in parallel, so the byte at position i has its kind at position i of kinds, and
 * the code here relies on both having the same length. The searches accept plain text alone, and
 * AppendHtml uses the same kinds to decide which bytes to escape.
 */
#include "converter/markedtext.h"

#include <cstring>

namespace quorvel {

std::size_t MarkedText::FindText(char c, std::size_t from) const {
  const char* base = chars.data();
  const std::size_t n = chars.size();
  while (from < n) {
    const void* hit = std::memchr(base + from, c, n - from);
    if (!hit) return npos;
    const std::size_t at = static_cast<const char*>(hit) - base;
    if (kinds[at] == kText) return at;
    // memchr goes by value alone, so a hit of another kind moves the start one past it; without
    // this step the loop would find the same byte forever.
    from = at + 1;
  }
  return npos;
}

std::size_t MarkedText::FindTextEither(char a, char b, std::size_t from) const {
  const std::size_t n = chars.size();
  for (std::size_t i = from; i < n; ++i) {
    const char c = chars[i];
    if ((c == a || c == b) && kinds[i] == kText) return i;
  }
  return npos;
}

bool MarkedText::TextContainsAnyOf(std::string_view set, std::size_t from) const {
  for (std::size_t i = chars.find_first_of(set, from); i != npos;
       i = chars.find_first_of(set, i + 1))
    if (kinds[i] == kText) return true;
  return false;
}

std::string MarkedText::TrimmedText(std::size_t pos, std::size_t len) const {
  std::string out;
  out.reserve(len);
  // The range must lie within the line, as kinds is indexed unchecked. Inserted bytes drop out
  // before the trimming, so blanks next to them can be trimmed too.
  for (std::size_t i = pos; i < pos + len; ++i)
    if (kinds[i] == kText || kinds[i] == kString) out += chars[i];
  std::size_t b = 0, e = out.size();
  while (b < e && (out[b] == ' ' || out[b] == '\t')) ++b;
  while (e > b && (out[e - 1] == ' ' || out[e - 1] == '\t')) --e;
  return out.substr(b, e - b);
}

void AppendHtml(std::string& out, const MarkedText& line) {
  const std::size_t n = line.chars.size();
  const char* c = line.chars.data();
  const char* k = line.kinds.data();
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char ch = c[i];
    // Only these four bytes can ever need a replacement; everything else is copied in runs.
    if (ch != '&' && ch != '<' && ch != '>' && ch != '\'') continue;
    if (k[i] == MarkedText::kMarkup) continue;
    // An apostrophe matters inside a single-quoted attribute value alone, which it would end.
    if (ch == '\'' && k[i] != MarkedText::kAttribute) continue;
    // For the text a<b the run "a" goes out at i = 1, then the replacement, and runStart becomes
    // 2, so the append after the loop writes "b".
    out.append(c + runStart, i - runStart);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&#39;";
        break;
    }
    runStart = i + 1;
  }
  out.append(c + runStart, n - runStart);
}

std::string EscapedHtml(std::string_view text, bool attribute) {
  MarkedText t;
  t.Append(text, attribute ? MarkedText::kAttribute : MarkedText::kText);
  std::string out;
  AppendHtml(out, t);
  return out;
}

}  // namespace quorvel
