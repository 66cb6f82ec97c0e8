/*
 * Keeps a record as spans and ranges into an InstanceStore, either a table's or one the record
 * makes on its first write. Writers append to the store and update the range; readers turn a
 * position into an array index and return copies. Ranges mean nothing without their store, so
 * moving carries both.
 */
#include "model/clsentity.h"

#include <utility>

namespace quorvel {

clsEntity::~clsEntity() { Release(); }

// The members' default values leave Release in the assignment nothing to delete.
clsEntity::clsEntity(clsEntity&& other) noexcept { *this = std::move(other); }

clsEntity& clsEntity::operator=(clsEntity&& other) noexcept {
  if (this == &other) return *this;
  Release();
  store_ = std::exchange(other.store_, nullptr);
  // Ownership leaves with the pointer, so the store is deleted once.
  ownsStore_ = std::exchange(other.ownsStore_, false);
  nr_ = other.nr_;
  name_ = other.name_;
  related_ = other.related_;
  relating_ = other.relating_;
  attributes_ = other.attributes_;
  relatedIndex_ = other.relatedIndex_;
  relatingIndex_ = other.relatingIndex_;
  textBoxIndex_ = other.textBoxIndex_;
  attributesPending_ = other.attributesPending_;
  return *this;
}

void clsEntity::Release() {
  if (ownsStore_) delete store_;
  store_ = nullptr;
  ownsStore_ = false;
}

InstanceStore& clsEntity::StoreForWriting() {
  if (!store_) {
    store_ = new InstanceStore;
    ownsStore_ = true;
  }
  return *store_;
}

void clsEntity::EntityNr(std::string_view nr) { nr_ = StoreForWriting().AddText(nr); }

void clsEntity::EntityName(std::string_view name) { name_ = StoreForWriting().names.Intern(name); }

const std::string& clsEntity::NoName() {
  static const std::string none;
  return none;
}

void clsEntity::SplitAttributes() const {
  // Until this assignment, begin and count are an offset and length in the text; afterwards they
  // are a range in the attributes array.
  attributes_ =
      store_->SplitAttributes(TextSpan{attributes_.begin, attributes_.count}, related_.count > 0);
  attributesPending_ = false;
}

void clsEntity::AppendText(std::vector<TextSpan>& all, ListRange& range, std::string_view text) {
  Append(all, range, StoreForWriting().AddText(text));
}

std::string clsEntity::TextAt(TextArray list, ListRange range, std::int32_t pos) const {
  // With begin 40, position 3 reads entry 42. An empty list returns here, before store_, which may
  // still be null, is used.
  if (pos < 1 || pos > Count(range)) return {};
  return std::string(Text((store_->*list)[range.begin + static_cast<std::uint32_t>(pos - 1)]));
}

std::int32_t clsEntity::IndexAt(IndexList list, ListRange range, std::int32_t pos) const {
  if (pos < 1 || pos > Count(range)) return 0;
  return (store_->*list)[range.begin + static_cast<std::uint32_t>(pos - 1)];
}

std::vector<std::string> clsEntity::Texts(TextArray list, ListRange range) const {
  std::vector<std::string> out;
  out.reserve(range.count);
  for (std::uint32_t k = 0; k < range.count; ++k)
    out.emplace_back(Text((store_->*list)[range.begin + k]));
  return out;
}

std::vector<std::int32_t> clsEntity::Indexes(IndexList list, ListRange range) const {
  // Without a store the list is empty, so this also keeps store_ from being dereferenced when
  // null.
  if (range.count == 0) return {};
  const auto& all = store_->*list;
  return std::vector<std::int32_t>(all.begin() + range.begin,
                                   all.begin() + range.begin + range.count);
}

}  // namespace quorvel
