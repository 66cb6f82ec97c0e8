// The words a failure message uses to say which file failed and why: "PATH: CAUSE", the cause in
// the system's words ("No space left on device", "Is a directory", "Read-only file system").
#pragma once

#include <string>
#include <system_error>

namespace quorvel {

// The system's text for an error number (errno).
std::string ErrorCause(int errorNumber);
std::string ErrorCause(const std::error_code& error);

// "PATH: CAUSE", the line a message adds to say which file failed and why.
std::string PathAndCause(const std::string& path, const std::string& cause);

}  // namespace quorvel
