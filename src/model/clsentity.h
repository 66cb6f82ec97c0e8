// One instance record: the instance name, its entity name, the references it makes and
// receives, its other values, and the box that shows it on the diagram (0 = none).
// Lists are numbered from 1 and only grow. The texts and lists live in the storage of the
// record's instance table (InstanceStore); a record made on its own keeps a storage of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/instancestore.h"

namespace quorvel {

class clsEntity {
 public:
  clsEntity() = default;
  ~clsEntity();
  clsEntity(clsEntity&& other) noexcept;
  clsEntity& operator=(clsEntity&& other) noexcept;
  // A record is a place in its table: copying one would tie the copy to the table's storage.
  clsEntity(const clsEntity&) = delete;
  clsEntity& operator=(const clsEntity&) = delete;

  void EntityNr(std::string_view nr);
  std::string EntityNr() const { return std::string(Text(nr_)); }
  void EntityName(std::string_view name);
  const std::string& EntityName() const { return store_ ? store_->names.Name(name_) : NoName(); }

  // Appending to a list that is not the last of its kind in the storage first moves it there.
  void AddRelated(std::string_view nr) {
    Attributes();  // a body's empty value depends on whether it holds references
    AppendText(StoreForWriting().related, related_, nr);
  }
  void AddRelating(std::string_view nr) { AppendText(StoreForWriting().relating, relating_, nr); }
  void AddAttributes(std::string_view value) {
    StoreForWriting();
    AppendText(store_->attributes, Attributes(), value);
  }
  void AddRelatedIndex(std::int32_t index) {
    Append(StoreForWriting().relatedIndex, relatedIndex_, index);
  }
  void AddRelatingIndex(std::int32_t index) {
    Append(StoreForWriting().relatingIndex, relatingIndex_, index);
  }

  std::int32_t CountRelated() const { return Count(related_); }
  std::int32_t CountRelatedIndex() const { return Count(relatedIndex_); }
  std::int32_t CountRelating() const { return Count(relating_); }
  std::int32_t CountRelatingIndex() const { return Count(relatingIndex_); }
  std::int32_t CountAttributes() const { return Count(Attributes()); }

  // Positions from 1; a position outside 1..count reads as empty (or 0).
  std::string Related(std::int32_t pos) const {
    return TextAt(&InstanceStore::related, related_, pos);
  }
  std::string Relating(std::int32_t pos) const {
    return TextAt(&InstanceStore::relating, relating_, pos);
  }
  std::string Attributes(std::int32_t pos) const {
    return TextAt(&InstanceStore::attributes, Attributes(), pos);
  }
  std::int32_t RelatedIndex(std::int32_t pos) const {
    return IndexAt(&InstanceStore::relatedIndex, relatedIndex_, pos);
  }
  std::int32_t RelatingIndex(std::int32_t pos) const {
    return IndexAt(&InstanceStore::relatingIndex, relatingIndex_, pos);
  }

  // Stored as 16-bit signed, read back sign-extended: a box index, never above 32,767.
  void TextBoxIndex(std::int32_t index) { textBoxIndex_ = static_cast<std::int16_t>(index); }
  std::int32_t TextBoxIndex() const { return textBoxIndex_; }

  // Whole lists, as copies, for readers that walk them.
  std::vector<std::string> RelatedList() const { return Texts(&InstanceStore::related, related_); }
  std::vector<std::string> RelatingList() const {
    return Texts(&InstanceStore::relating, relating_);
  }
  std::vector<std::string> AttributesList() const {
    return Texts(&InstanceStore::attributes, Attributes());
  }
  std::vector<std::int32_t> RelatedIndexList() const {
    return Indexes(&InstanceStore::relatedIndex, relatedIndex_);
  }
  std::vector<std::int32_t> RelatingIndexList() const {
    return Indexes(&InstanceStore::relatingIndex, relatingIndex_);
  }

 private:
  friend class InstanceTable;  // binds its records to its storage and fills them in bulk

  using TextArray = std::vector<TextSpan> InstanceStore::*;
  using IndexList = std::vector<std::int32_t> InstanceStore::*;

  static std::int32_t Count(ListRange range) { return static_cast<std::int32_t>(range.count); }
  std::string_view Text(TextSpan span) const {
    return store_ ? store_->Text(span) : std::string_view();
  }
  std::string TextAt(TextArray list, ListRange range, std::int32_t pos) const;
  std::int32_t IndexAt(IndexList list, ListRange range, std::int32_t pos) const;
  std::vector<std::string> Texts(TextArray list, ListRange range) const;
  std::vector<std::int32_t> Indexes(IndexList list, ListRange range) const;
  InstanceStore& StoreForWriting();
  void AppendText(std::vector<TextSpan>& all, ListRange& range, std::string_view text);
  template <class T>
  static void Append(std::vector<T>& all, ListRange& range, T value);
  void Release();
  static const std::string& NoName();
  // The parser leaves the values other than references in the record's text until they are
  // first asked for: most are never read, and a big table is parsed much faster without them.
  ListRange& Attributes() const {
    if (attributesPending_) SplitAttributes();
    return attributes_;
  }
  void SplitAttributes() const;

  InstanceStore* store_ = nullptr;
  TextSpan nr_;
  std::uint32_t name_ = 0;
  ListRange related_, relating_, relatedIndex_, relatingIndex_;
  mutable ListRange attributes_;  // while attributesPending_: the record body in the text
  std::int16_t textBoxIndex_ = 0;
  bool ownsStore_ = false;
  mutable bool attributesPending_ = false;
};

// A table is filled record by record, so a list is rarely followed by another record's list
// of the same kind when it grows; then it is copied to the end first.
template <class T>
void clsEntity::Append(std::vector<T>& all, ListRange& range, T value) {
  CheckStoreSize(all.size() + range.count + 1);
  if (range.count == 0) {
    range.begin = static_cast<std::uint32_t>(all.size());
  } else if (range.begin + range.count != all.size()) {
    all.reserve(all.size() + range.count + 1);
    for (std::uint32_t k = 0; k < range.count; ++k) all.push_back(all[range.begin + k]);
    range.begin = static_cast<std::uint32_t>(all.size() - range.count);
  }
  all.push_back(value);
  ++range.count;
}

}  // namespace quorvel
