// Figures of a parsed instance table: how many instances of which entity types, how many
// references and which of them name no instance, instance names given more than once, the
// instances nobody refers to and the largest records. One walk over the table; the slower
// look at a record's references happens only where the parser's lists show a reference that
// found no instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/instancetable.h"

namespace quorvel {

struct TypeCount {
  std::string name;  // a complex instance's entity names joined by ","
  std::int64_t count = 0;
  bool complex = false;
};

// A reference ("#n") that names no instance, and the instances that hold it (each once, in
// table order).
struct DanglingReference {
  std::string name;
  std::int64_t occurrences = 0;
  std::vector<std::string> heldBy;
};

struct DuplicateName {
  std::string name;
  std::int64_t count = 0;  // how many instances have it
};

struct LargeRecord {
  std::string name, entity;
  std::int64_t length = 0;  // characters of the record text, name to ";"
};

struct FileStatistics {
  std::int64_t instances = 0;
  std::int64_t references = 0;              // every "#n" in a record body
  std::int64_t danglingReferences = 0;      // of which name no instance
  std::int64_t roots = 0;                   // instances nobody refers to
  std::vector<TypeCount> types;             // most first, ties by name
  std::vector<TypeCount> rootTypes;         // the roots by type, in the same order
  std::vector<DanglingReference> dangling;  // by the first record that holds each
  std::vector<DuplicateName> duplicates;    // by name, numbers in ascending order
  std::vector<LargeRecord> largest;         // the five longest, longest first
  bool recordLengths = true;  // false for a table without record texts: largest stays empty
};

inline constexpr std::size_t kLargestRecords = 5;

// The table as the parser left it (complete).
FileStatistics ComputeStatistics(const InstanceTable& table);

}  // namespace quorvel
