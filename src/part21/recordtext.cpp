#include "part21/recordtext.h"

namespace quorvel {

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

SplitRecord SplitRecordBody(std::string_view body) {
  SplitRecord r;
  auto append = [](std::string& list, bool& any, std::string_view piece) {
    if (any) list += ',';
    list.append(piece);
    any = true;
  };
  bool anyName = false, anyValue = false;
  ForEachRecordPiece(
      body, [&](std::string_view piece) { append(r.names, anyName, piece); },
      [&](std::string_view piece) { append(r.values, anyValue, piece); });
  return r;
}

std::string ZeileZerlegen(std::string_view body) {
  SplitRecord r = SplitRecordBody(body);
  return r.names + "+" + r.values;
}

}  // namespace quorvel
