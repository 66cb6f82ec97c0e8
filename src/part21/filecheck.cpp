#include "part21/filecheck.h"

#include <cstring>

#include "part21/recordtext.h"

namespace quorvel {

bool InstanceRecordCounter::AnyLine(std::string_view line) {
  // Further instance records after the ";" of one on the same line count too, as the parser
  // keeps them.
  for (bool first = true;; first = false) {
    const std::size_t semicolon = line.find(';');
    Piece(line.substr(0, semicolon == std::string_view::npos ? line.size() : semicolon + 1));
    if (semicolon == std::string_view::npos) return !first;
    if (!isInstance_) return true;
    const std::size_t next = NextRecordStart(line, semicolon);
    if (next == std::string_view::npos) return true;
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
