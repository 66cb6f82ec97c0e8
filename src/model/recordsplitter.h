// The parser's first run on one record: split a normalised record of the text store into its
// instance name, entity name and references, and append it to the instance table; its other
// values are split when first asked for (clsEntity).
#pragma once

#include <string>
#include <string_view>

#include "model/instancetable.h"
#include "part21/recordtext.h"

namespace quorvel {

class RecordSplitter {
 public:
  explicit RecordSplitter(InstanceTable& table) : table_(table), store_(table.Store()) {}

  // record lies in the table's text store (the parser's line table keeps its records there);
  // eq is where its first "=" stands, npos where it holds none.
  void Split(std::string_view record, std::size_t eq);

 private:
  void SplitWithPlusInNames(std::string_view body, ListRange& related, ListRange& attributes);
  void AddValue(TextSpan value, std::string_view text, ListRange& related, ListRange& attributes) {
    if (IsReference(text)) {
      store_.related.push_back(value);
      ++related.count;
    } else {
      store_.attributes.push_back(value);
      ++attributes.count;
    }
  }

  InstanceTable& table_;
  InstanceStore& store_;
  std::string names_;  // the names of a complex instance, joined
};

}  // namespace quorvel
