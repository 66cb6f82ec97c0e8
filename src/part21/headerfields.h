// The eleven texts taken from the HEADER section of a Part 21 file, and their extraction.
#pragma once

#include <string>

namespace quorvel {

struct HeaderFields {
  std::string CurrentFileName;
  std::string FileDescription;
  std::string ImplementationLevel;
  std::string HeaderFileName;
  std::string TimeStamp;
  std::string Author;
  std::string Organization;
  std::string PreprocessorVersion;
  std::string OriginatingSystem;
  std::string Authorization;
  std::string FileSchema;
};

// Fills every field but CurrentFileName from the joined FILE_DESCRIPTION, FILE_NAME and
// FILE_SCHEMA texts. Comments are removed from the first two; apostrophes from every value.
void ExtractHeaderFields(std::string description, std::string name, const std::string& schema,
                         HeaderFields& fields);

}  // namespace quorvel
