// The instance table: records 1..InstanceCount in ascending numeric order of instance name.
// A record's index identifies the instance everywhere in the diagram tool. The table owns the
// storage its records share; the parser fills it in bulk through the methods below.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "model/clsentity.h"
#include "model/instancestore.h"
#include "part21/textscan.h"
#include "platform/heaptuning.h"

namespace quorvel {

// Instance indexes are 32-bit signed wherever they are held; the table takes what memory holds
// below that (the parser refuses more as too large).
inline constexpr std::int32_t kMaxInstanceCount = std::numeric_limits<std::int32_t>::max() - 1;

// The largest table of the first versions, whose instance indexes were 16-bit: files made for
// such a table keep the form every version reads.
inline constexpr std::int32_t kMaxInstances16Bit = 32767;

class InstanceTable {
 public:
  InstanceTable() : store_(std::make_unique<InstanceStore>()) {}

  // Discards every record and its storage and makes room for up to capacity records.
  void Reset(std::int32_t capacity) {
    records_ = std::vector<clsEntity>();
    store_ = std::make_unique<InstanceStore>();
    ReserveLarge(records_, static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    InstanceCount = 0;
    recordTexts_ = false;
  }
  // Appends an empty record and returns it; its index is the new size.
  clsEntity& Append() {
    clsEntity& record = records_.emplace_back();
    record.store_ = store_.get();
    return record;
  }
  std::int32_t Size() const { return static_cast<std::int32_t>(records_.size()); }

  clsEntity& operator[](std::int32_t index) {
    return records_[static_cast<std::size_t>(index - 1)];
  }
  const clsEntity& operator[](std::int32_t index) const {
    return records_[static_cast<std::size_t>(index - 1)];
  }

  std::int32_t InstanceCount = 0;  // valid records; 0 while nothing is parsed

  // Filling in bulk. The parser puts the texts in the arena and the spans of each record's
  // references and values at the ends of the arrays, then appends the record that owns them.
  InstanceStore& Store() { return *store_; }
  const InstanceStore& Store() const { return *store_; }
  void AppendParsed(TextSpan nr, std::uint32_t name, ListRange related, ListRange attributes) {
    clsEntity& record = Append();
    record.nr_ = nr;
    record.name_ = name;
    record.related_ = related;
    record.attributes_ = attributes;
    recordTexts_ = true;
  }
  // The same with the values other than references left in the body, to be split when asked.
  void AppendParsed(TextSpan nr, std::uint32_t name, ListRange related, TextSpan body) {
    AppendParsed(nr, name, related, ListRange{body.offset, body.length});
    records_.back().attributesPending_ = true;
  }
  // Puts the records in the given order: order[k] is the present index - 1 of record k + 1.
  void Reorder(const std::vector<std::uint32_t>& order) {
    std::vector<clsEntity> sorted;
    sorted.reserve(records_.size());
    for (std::uint32_t k : order) sorted.push_back(std::move(records_[k]));
    records_ = std::move(sorted);
  }
  // The second run's lists of a record; Relating and RelatingIndex share one range.
  void SetRelating(std::int32_t index, ListRange relating) {
    clsEntity& record = (*this)[index];
    record.relating_ = record.relatingIndex_ = relating;
  }
  void SetRelatedIndex(std::int32_t index, ListRange relatedIndex) {
    (*this)[index].relatedIndex_ = relatedIndex;
  }
  std::string_view NrOf(std::int32_t index) const { return store_->Text((*this)[index].nr_); }
  TextSpan NrSpanOf(std::int32_t index) const { return (*this)[index].nr_; }
  ListRange RelatedOf(std::int32_t index) const { return (*this)[index].related_; }
  ListRange RelatedIndexOf(std::int32_t index) const { return (*this)[index].relatedIndex_; }
  // The number of the record's entity name in the store's name table (0 for none).
  std::uint32_t NameIdOf(std::int32_t index) const { return (*this)[index].name_; }
  // Whether the records were filled by the parser, which keeps their texts (RecordTextOf); a
  // table read from a diagram file has their parts only.
  bool HoldsRecordTexts() const { return recordTexts_; }
  // The record's text as the parser keeps it (comments removed, blanks normalised), from its
  // instance name up to its ";". While its values are not split, that is its name and body;
  // afterwards (or when its names moved values to the store's end) it is read up to the ";".
  std::string_view RecordTextOf(std::int32_t index) const {
    const clsEntity& record = (*this)[index];
    const std::string& text = store_->text;
    const std::size_t start = record.nr_.offset;
    if (record.attributesPending_)
      return std::string_view(text).substr(
          start, record.attributes_.begin + record.attributes_.count - start);
    const std::size_t end = FindOutsideStrings<';'>(text.data(), start, text.size());
    return std::string_view(text).substr(start, end == text.size() ? end - start : end + 1 - start);
  }

 private:
  std::unique_ptr<InstanceStore> store_;  // on the heap: records point to it across moves
  std::vector<clsEntity> records_;
  bool recordTexts_ = false;
};

}  // namespace quorvel
