/*
 * Hands the text gathered in buffer_ to file_, which commits or discards it.
 */
#include "converter/htmlfile.h"

namespace quorvel {

bool HtmlFile::Create(const std::string& target) {
  buffer_.clear();
  return file_.Open(target);
}

void HtmlFile::Flush() {
  file_.Write(buffer_);
  buffer_.clear();
}

bool HtmlFile::Commit() {
  // Text still in buffer_ would otherwise be missing from the committed document.
  Flush();
  return file_.Commit();
}

void HtmlFile::Discard() {
  file_.Discard();
  buffer_.clear();
}

}  // namespace quorvel
