// The index of entity types at the head of a document: one pass over the file before the
// conversion finds every instance that gets an anchor (a line that starts with "#n =") and the
// type of its record (the entity name, or for a complex instance its partial names joined by
// ","), and the table lists the types with their counts, most first, each with links to its
// instances.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "converter/pages.h"
#include "part21/textscan.h"

namespace quorvel {

// The records of a file that get an anchor in the document: a line that starts, in the text,
// with "#n =" begins one, which runs to its ";" outside strings and comments.
class AnchoredRecords {
 public:
  // Called with the instance name and the body (what follows the "=") of each record.
  std::function<void(std::string_view instance, std::string_view body)> onRecord;

  // Feeds the next physical line of the file (without its line end).
  void AddLine(std::string_view line);
  // Ends the pass: a record cut short by the end of the file is given with what it holds.
  void Finish();

 private:
  void EndRecord();

  TextScanner scan_;
  bool inRecord_ = false;
  std::string instance_, body_;
};

class TypeIndex {
 public:
  struct Type {
    std::string name;
    std::vector<std::string> instances;  // instance names in file order
  };

  // One anchored record, in file order.
  void AddRecord(std::string_view instance, std::string_view body);

  // The types, most instances first (equal counts by name).
  std::vector<const Type*> ByCount() const;
  std::size_t InstanceCount() const { return instances_; }

  // Appends the table as HTML lines (CR LF): a row per type with its name, its count and its
  // instance links in a DETAILS element that stays closed until opened, more than kPageSize
  // links in closed pages of kPageSize each within it.
  // In a document in pages (pages set), the links name the pages of the instances.
  void AppendHtml(std::string& out, const PageMap* pages = nullptr) const;

  static constexpr std::size_t kPageSize = 1000;

  // The type of a record body (what follows the "="), empty when it names none.
  static std::string TypeOfBody(std::string body);

 private:
  std::unordered_map<std::string, std::size_t> byName_;
  std::vector<Type> types_;
  std::size_t instances_ = 0;
};

}  // namespace quorvel
