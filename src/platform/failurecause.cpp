/*
 * Supplies the wording of failure messages; an error number becomes a generic-category code, and a
 * code of zero reads "Unknown error" instead of a success text.
 */
#include "platform/failurecause.h"

namespace quorvel {

std::string ErrorCause(int errorNumber) {
  return ErrorCause(std::error_code(errorNumber, std::generic_category()));
}

std::string ErrorCause(const std::error_code& error) {
  return error ? error.message() : std::string("Unknown error");
}

std::string PathAndCause(const std::string& path, const std::string& cause) {
  return path + ": " + cause;
}

}  // namespace quorvel
