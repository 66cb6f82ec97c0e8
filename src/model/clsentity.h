// One instance record: the instance name, its entity name, the references it makes and
// receives, its other values, and the box that shows it on the diagram (0 = none).
// Lists are numbered from 1 and only grow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class clsEntity {
 public:
  void EntityNr(std::string nr) { entityNr_ = std::move(nr); }
  const std::string& EntityNr() const { return entityNr_; }
  void EntityName(std::string name) { entityName_ = std::move(name); }
  const std::string& EntityName() const { return entityName_; }

  void AddRelated(std::string nr) { related_.push_back(std::move(nr)); }
  void AddRelating(std::string nr) { relating_.push_back(std::move(nr)); }
  void AddAttributes(std::string value) { attributes_.push_back(std::move(value)); }
  void AddRelatedIndex(std::int32_t index) { relatedIndex_.push_back(index); }
  void AddRelatingIndex(std::int32_t index) { relatingIndex_.push_back(index); }

  std::int32_t CountRelated() const { return Count(related_); }
  std::int32_t CountRelatedIndex() const { return Count(relatedIndex_); }
  std::int32_t CountRelating() const { return Count(relating_); }
  std::int32_t CountRelatingIndex() const { return Count(relatingIndex_); }
  std::int32_t CountAttributes() const { return Count(attributes_); }

  // Positions from 1; a position outside 1..count reads as empty (or 0).
  std::string Related(std::int32_t pos) const { return At(related_, pos); }
  std::string Relating(std::int32_t pos) const { return At(relating_, pos); }
  std::string Attributes(std::int32_t pos) const { return At(attributes_, pos); }
  std::int32_t RelatedIndex(std::int32_t pos) const { return At(relatedIndex_, pos); }
  std::int32_t RelatingIndex(std::int32_t pos) const { return At(relatingIndex_, pos); }

  // Stored as a 16-bit signed value, read back sign-extended.
  void TextBoxIndex(std::int32_t index) { textBoxIndex_ = static_cast<std::int16_t>(index); }
  std::int32_t TextBoxIndex() const { return textBoxIndex_; }

  // Room for lists whose final sizes are known, so that filling them allocates once.
  void ReserveRelatedAttributes(std::size_t related, std::size_t attributes) {
    related_.reserve(related);
    attributes_.reserve(attributes);
  }
  void ReserveRelatedIndex(std::size_t count) { relatedIndex_.reserve(count); }
  void ReserveRelating(std::size_t count) {
    relating_.reserve(count);
    relatingIndex_.reserve(count);
  }

  // Whole lists, for readers that walk them.
  const std::vector<std::string>& RelatedList() const { return related_; }
  const std::vector<std::string>& RelatingList() const { return relating_; }
  const std::vector<std::string>& AttributesList() const { return attributes_; }
  const std::vector<std::int32_t>& RelatedIndexList() const { return relatedIndex_; }
  const std::vector<std::int32_t>& RelatingIndexList() const { return relatingIndex_; }

 private:
  template <class T>
  static std::int32_t Count(const std::vector<T>& v) {
    return static_cast<std::int32_t>(v.size());
  }
  template <class T>
  static T At(const std::vector<T>& v, std::int32_t pos) {
    if (pos < 1 || pos > Count(v)) return T{};
    return v[static_cast<std::size_t>(pos - 1)];
  }

  std::string entityNr_;
  std::string entityName_;
  std::vector<std::string> related_;
  std::vector<std::string> relating_;
  std::vector<std::string> attributes_;
  std::vector<std::int32_t> relatedIndex_;
  std::vector<std::int32_t> relatingIndex_;
  std::int16_t textBoxIndex_ = 0;
};

}  // namespace quorvel
