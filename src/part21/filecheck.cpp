#include "part21/filecheck.h"

#include <algorithm>
#include <cstring>

#include "part21/recordtext.h"

namespace quorvel {

bool InstanceRecordCounter::AnyLine(std::string_view line) {
  // Further instance records after the ";" of one on the same line count too, as the parser
  // keeps them.
  bool any = false;
  for (std::size_t from = 0;;) {
    if (!open_) {
      open_ = true;
      decided_ = isInstance_ = false;
      head_.clear();
      scan_.Reset();
    }
    const std::size_t end = scan_.FindRecordEnd(line, from);
    Piece(line.substr(from, end == TextScanner::npos ? std::string_view::npos : end + 1 - from));
    if (end == TextScanner::npos) return any;
    any = true;
    Close();
    if (!isInstance_) return true;
    const std::size_t next = NextRecordStart(line, end);
    if (next == std::string_view::npos) return true;
    from = next;
  }
}

void InstanceRecordCounter::Piece(std::string_view piece) {
  // Blanks before a record (an indented line) decide nothing.
  if (!decided_ && head_.empty())
    piece.remove_prefix(std::min(piece.find_first_not_of(" \t"), piece.size()));
  if (!decided_ && head_.empty() && !piece.empty() && piece[0] != '/') {
    // The common case, decided by the first character without keeping any text.
    decided_ = true;
    isInstance_ = piece[0] == '#';
  } else if (!decided_) {
    head_.append(piece);
    // Comment removal can take away the first character only when it is a "/" (of a comment,
    // or of one that the removal of a later comment opens); otherwise it decides.
    if (!head_.empty() && head_[0] != '/') {
      decided_ = true;
      isInstance_ = head_[0] == '#';
      head_.clear();
    }
  }
}

void InstanceRecordCounter::Close() {
  if (!decided_) {
    RemoveComments(head_);
    // The blanks a comment before the record left.
    const std::size_t first = head_.find_first_not_of(" \t");
    isInstance_ = first != std::string::npos && head_[first] == '#';
    head_.clear();
  }
  if (isInstance_) ++count_;
  open_ = false;
}

void InstanceRecordCounter::Finish() {
  if (open_) Close();
}

void EndMarkerCheck::AnyTerminatedLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (inSignature_) {
    // A line-feed copy that joins lines up to their ";" puts the content before the "ENDSEC;".
    if (text.ends_with("ENDSEC;")) inSignature_ = false;
    return;
  }
  if (text == "SIGNATURE;" && LastHolds()) {
    inSignature_ = true;
    return;
  }
  if (line.size() > kKeptLength) {
    lastSearched_ = true;
    lastHolds_ = Holds(line);
  } else {
    Keep(line);
  }
}

bool EndMarkerCheck::Holds(std::string_view line) const {
  const std::size_t n = marker_.size();
  if (line.size() < n) return false;
  const char first = marker_[anchor_];
  // The marker's anchor character can only stand at anchor_ .. size - n + anchor_.
  const std::size_t last = line.size() - n + anchor_;
  for (std::size_t at = anchor_; at <= last; ++at) {
    if (first == '-') {
      at = FindFirstOf<'-'>(line.data(), at, last + 1);  // without a call, as it is the usual one
      if (at > last) return false;
    } else {
      const void* hit = std::memchr(line.data() + at, first, last + 1 - at);
      if (!hit) return false;
      at = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
    }
    // Most hits are the sign of a number: the character after it tells at once.
    if (anchor_ + 1 < n && line[at + 1] != marker_[anchor_ + 1]) continue;
    if (line.compare(at - anchor_, n, marker_) == 0) return true;
  }
  return false;
}

}  // namespace quorvel
