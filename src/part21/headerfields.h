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
// FILE_SCHEMA records (each from its keyword on), read as every record is: comments removed
// outside strings, parameters split at the commas outside strings.
//   FileDescription      the description list: "(" + its strings joined by "," + ")"
//   ImplementationLevel  the second parameter of FILE_DESCRIPTION
//   FILE_NAME's seven parameters in order (HeaderFileName, TimeStamp, Author, Organization,
//     PreprocessorVersion, OriginatingSystem, Authorization), lists as "(" + ... + ")"; a
//     parameter the record leaves out is empty
//   FileSchema           the schema list's strings joined by ","
// Strings lose their apostrophes ("''" gives one apostrophe).
void ExtractHeaderFields(std::string description, std::string name, std::string schema,
                         HeaderFields& fields);

}  // namespace quorvel
