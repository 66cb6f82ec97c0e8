/*
 * Asks the file system whether two paths reach one file; an error counts as no.
 */
#include "platform/samefile.h"

#include <filesystem>
#include <system_error>

namespace quorvel {

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace quorvel
