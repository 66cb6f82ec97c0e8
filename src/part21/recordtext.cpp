/*
 * Rebuilds record text from pieces found elsewhere: the stretches between comments are joined
 * again, and a body's pieces are sorted into two flat lists.
 */
#include "part21/recordtext.h"

namespace quorvel {

void RemoveComments(std::string& text) {
  // Without a "/*" there is no comment, whatever the strings hold.
  if (text.find("/*") == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  for (const auto& [start, length] : CommentFreePieces(text)) out.append(text, start, length);
  text.swap(out);
}

SplitRecord SplitRecordBody(std::string_view body) {
  SplitRecord r;
  // The flag, not an empty list, decides on the comma, because a blank piece trims to nothing yet
  // still counts: "A( ,#1);" gives the values ",#1".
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

// For example, "A(#1,B(2));" gives "A,B+#1,2".
std::string ZeileZerlegen(std::string_view body) {
  SplitRecord r = SplitRecordBody(body);
  return r.names + "+" + r.values;
}

}  // namespace quorvel
