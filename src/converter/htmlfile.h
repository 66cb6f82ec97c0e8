// The HTML document being written: output is collected in the file's buffer and written in large
// pieces into a new file beside the target, which takes the target's place only when it has reached
// the disk (platform/replacingfile). So neither a failure, a full disk nor an interrupt (Ctrl+C,
// SIGTERM, SIGHUP) leaves a truncated document, and what a killed run left beside the target
// goes with the next conversion to it.
#pragma once

#include <string>
#include <string_view>

#include "platform/replacingfile.h"

namespace quorvel {

class HtmlFile {
 public:
  // False when the target cannot be written: its folder is missing or not writable, or it
  // exists and is write-protected or no file; Error() says which.
  bool Create(const std::string& target) { return file_.Open(target); }
  std::string& Buffer() { return file_.Buffer(); }
  void Line(std::string_view text) {
    std::string& buffer = file_.Buffer();
    buffer.append(text);
    buffer += "\r\n";
    FlushIfFull();
  }
  void FlushIfFull() { file_.FlushIfFull(); }
  bool ok() const { return file_.ok(); }
  // "PATH: CAUSE" of the failure, empty while all went well.
  const std::string& Error() const { return file_.Error(); }
  // Writes the rest and puts the document in the target's place; false (and nothing left
  // behind) when that fails.
  bool Commit() { return file_.Commit(); }
  // Drops the unfinished document; the target stays as it was.
  void Discard() { file_.Discard(); }
  // One document of a set written in pages: written out and closed, put in place together
  // with the others (InstallTogether).
  bool Finish() { return file_.Finish(); }
  ReplacingFile& File() { return file_; }

 private:
  ReplacingFile file_;
};

}  // namespace quorvel
