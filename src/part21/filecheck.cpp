#include "part21/filecheck.h"

#include "part21/recordtext.h"

namespace quorvel {

void InstanceRecordCounter::Line(std::string_view line) {
  const bool ends = line.find(';') != std::string_view::npos;
  if (!open_) {
    open_ = true;
    decided_ = isInstance_ = false;
    head_.clear();
  }
  if (!decided_) {
    head_.append(line);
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
