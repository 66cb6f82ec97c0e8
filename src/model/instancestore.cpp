/*
 * Adds texts, attribute spans and entity names to the storage that records address by 32-bit
 * numbers.
 */
#include "model/instancestore.h"

#include <limits>
#include <stdexcept>

#include "part21/recordtext.h"

namespace quorvel {

void CheckStoreSize(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("instance table storage beyond 4 GiB");
}

TextSpan InstanceStore::AddText(std::string_view piece) {
  CheckStoreSize(text.size() + piece.size());
  const TextSpan span{static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(piece.size())};
  // This may move the arena: earlier spans stay valid, but string views into it do not.
  text.append(piece);
  return span;
}

ListRange InstanceStore::SplitAttributes(TextSpan body, bool anyReference) {
  ListRange range{static_cast<std::uint32_t>(attributes.size()), 0};
  ForEachRecordPiece(
      Text(body), [](std::string_view) {},
      [&](std::string_view value) {
        if (IsReference(value)) return;
        CheckStoreSize(attributes.size() + 1);
        attributes.push_back(SpanOf(value));
        ++range.count;
      });
  // An empty body gets one empty value; a body holding just "#5" gets none.
  if (range.count == 0 && !anyReference) {
    attributes.emplace_back();
    ++range.count;
  }
  return range;
}

std::uint32_t EntityNames::Intern(std::string_view name) {
  // Find answers 0 for a name it lacks, so the empty name, number 0, stays out of the index.
  if (name.empty()) return 0;
  auto nameOf = [this](std::uint32_t id) { return std::string_view(*byId_[id]); };
  if (const std::uint32_t id = index_.Find(name, nameOf)) return id;
  CheckStoreSize(names_.size() + 1);
  const auto id = static_cast<std::uint32_t>(names_.size());
  byId_.push_back(&names_.emplace_back(name));
  // Comes after byId_ has the new name, because nameOf looks names up there.
  index_.Insert(names_.back(), id, nameOf);
  return id;
}

}  // namespace quorvel
