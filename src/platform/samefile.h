// Whether two paths name one file: the same path, another spelling of it, or a link to it.
#pragma once

#include <string>

namespace quorvel {

// False when either path names nothing (or cannot be examined).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace quorvel
