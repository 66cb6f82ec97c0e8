#include "part21/filecheck.h"

#include "part21/recordtext.h"

namespace quorvel {

void InstanceRecordCounter::Line(std::string_view line) {
  // Further instance records after the ";" of one on the same line count too, as the parser
  // keeps them.
  for (;;) {
    const std::size_t semicolon = line.find(';');
    Piece(line.substr(0, semicolon == std::string_view::npos ? line.size() : semicolon + 1));
    if (semicolon == std::string_view::npos || !isInstance_) return;
    const std::size_t next = NextRecordStart(line, semicolon);
    if (next == std::string_view::npos) return;
    line.remove_prefix(next);
  }
}

void InstanceRecordCounter::Piece(std::string_view piece) {
  const bool ends = !piece.empty() && piece.back() == ';';
  if (!open_) {
    open_ = true;
    decided_ = isInstance_ = false;
    head_.clear();
  }
  if (!decided_) {
    head_.append(piece);
    // Comment removal can take away the first character only when it is a "/" (of a comment,
    // or of one that the removal of a later comment opens); otherwise it decides.
    if (!head_.empty() && head_[0] != '/') {
      decided_ = true;
      isInstance_ = head_[0] == '#';
      head_.clear();
    }
  }
  if (ends) Close();
}

void InstanceRecordCounter::Close() {
  if (!decided_) {
    RemoveComments(head_);
    isInstance_ = !head_.empty() && head_[0] == '#';
    head_.clear();
  }
  if (isInstance_) ++count_;
  open_ = false;
}

void InstanceRecordCounter::Finish() {
  if (open_) Close();
}

void EndMarkerCheck::TerminatedLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (inSignature_) {
    // A line-feed copy that joins lines up to their ";" puts the content before the "ENDSEC;".
    if (text.ends_with("ENDSEC;")) inSignature_ = false;
    return;
  }
  if (passed_ && text == "SIGNATURE;") {
    inSignature_ = true;
    return;
  }
  passed_ = line.find(marker_) != std::string_view::npos;
}

}  // namespace quorvel
