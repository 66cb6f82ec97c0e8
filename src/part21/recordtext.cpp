#include "part21/recordtext.h"

namespace quorvel {

std::string_view TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

void RemoveComments(std::string& text) {
  constexpr auto npos = std::string::npos;
  std::size_t open = text.find("/*");
  if (open == npos) return;
  // One pass that gives what repeatedly cutting out the first comment gives: the closing "*/"
  // is looked for after the opening "/*" (a stray "*/" before it is plain text), an unclosed
  // comment runs to the end, and a "/" left before a cut that meets a "*" after it opens a
  // new comment, just as it would in the joined text.
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (open != npos) {
    out.append(text, pos, open - pos);
    std::size_t closeFrom = open + 1;
    for (;;) {
      const std::size_t close = text.find("*/", closeFrom);
      if (close == npos) {
        text.swap(out);
        return;
      }
      pos = close + 2;
      if (out.empty() || out.back() != '/' || pos >= text.size() || text[pos] != '*') break;
      out.pop_back();
      closeFrom = pos;
    }
    open = text.find("/*", pos);
  }
  out.append(text, pos, npos);
  text.swap(out);
}

namespace {

// Next position of c at or after from, or npos; the cache keeps the whole split linear.
struct NextOf {
  std::string_view s;
  char c;
  std::size_t at = 0;
  bool valid = false;
  std::size_t From(std::size_t from) {
    if (!valid || (at != std::string_view::npos && at < from)) {
      at = s.find(c, from);
      valid = true;
    }
    return at;
  }
};

void AppendPiece(std::string& list, std::string_view piece) {
  list += ',';
  list.append(TrimBlanks(piece));
}

}  // namespace

SplitRecord SplitRecordBody(std::string_view body) {
  SplitRecord r;
  constexpr auto npos = std::string_view::npos;
  NextOf open{body, '('}, comma{body, ','}, close{body, ')'};
  std::size_t i = 0;
  const std::size_t n = body.size();
  // The text is consumed from the front until one character (normally the ";") is left.
  while (n - i > 1) {
    const char c = body[i];
    if (c == '(' || c == ',' || c == ')') {
      ++i;
      continue;
    }
    const std::size_t o = open.From(i);
    const std::size_t k = comma.From(i);
    const std::size_t e = close.From(i);
    // The value ends at the nearer of the next "," and the next ")". Without any ")" left the
    // body is malformed (cut short); the next "," ends the value, or else everything but the
    // last character does.
    std::size_t m;
    if (e != npos)
      m = (k != npos && k < e) ? k : e;
    else
      m = (k != npos) ? k : n - 1;
    if (o != npos && o < m) {
      AppendPiece(r.names, body.substr(i, o - i));
      i = o + 1;
    } else {
      AppendPiece(r.values, body.substr(i, m - i));
      i = m + 1;
    }
  }
  if (!r.names.empty()) r.names.erase(0, 1);
  if (!r.values.empty()) r.values.erase(0, 1);
  return r;
}

std::string ZeileZerlegen(std::string_view body) {
  SplitRecord r = SplitRecordBody(body);
  return r.names + "+" + r.values;
}

}  // namespace quorvel
