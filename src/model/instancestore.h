// The storage behind the records of one instance table. Every name and value lives in one text
// (the arena), every list in one array per kind that holds the lists of all records one after
// the other, and every entity name once in a name table; a record keeps only where its parts
// lie. The parser fills the arrays record by record; appending to a single record's list works
// too (see clsEntity).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/stringindex.h"

namespace quorvel {

// A piece of the arena.
struct TextSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// A record's list: count entries from begin in the array of its kind.
struct ListRange {
  std::uint32_t begin = 0;
  std::uint32_t count = 0;
};

// Entity names, each held once; number 0 is the empty name.
class EntityNames {
 public:
  EntityNames() { byId_.push_back(&names_.emplace_back()); }
  std::uint32_t Intern(std::string_view name);
  const std::string& Name(std::uint32_t id) const { return *byId_[id]; }
  // How many numbers are given, the empty name's included.
  std::uint32_t Count() const { return static_cast<std::uint32_t>(byId_.size()); }

 private:
  std::deque<std::string> names_;  // a deque: references to names stay valid as names are added
  std::vector<const std::string*> byId_;  // the names by number, without the deque's arithmetic
  StringIndex index_;
};

class InstanceStore {
 public:
  std::string_view Text(TextSpan span) const {
    return std::string_view(text.data() + span.offset, span.length);
  }
  // Appends to the arena; offsets are 32-bit, so the arena ends at 4 GiB (std::length_error).
  TextSpan AddText(std::string_view piece);
  // The span of piece, which lies in the arena.
  TextSpan SpanOf(std::string_view piece) const {
    return TextSpan{static_cast<std::uint32_t>(piece.data() - text.data()),
                    static_cast<std::uint32_t>(piece.size())};
  }

  // The values of a record body (in the arena) other than its references, appended to
  // attributes; a body without any value has one empty value.
  ListRange SplitAttributes(TextSpan body, bool anyReference);

  std::string text;
  std::vector<TextSpan> related, relating, attributes;
  std::vector<std::int32_t> relatedIndex, relatingIndex;
  EntityNames names;
};

// Throws std::length_error when an array index or arena offset would not fit 32 bits.
void CheckStoreSize(std::size_t size);

}  // namespace quorvel
