#include "model/instancestore.h"

#include <limits>
#include <stdexcept>

namespace quorvel {

void CheckStoreSize(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("instance table storage beyond 4 GiB");
}

TextSpan InstanceStore::AddText(std::string_view piece) {
  CheckStoreSize(text.size() + piece.size());
  const TextSpan span{static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(piece.size())};
  text.append(piece);
  return span;
}

std::uint32_t EntityNames::Intern(std::string_view name) {
  if (name.empty()) return 0;
  auto nameOf = [this](std::uint32_t id) { return std::string_view(names_[id]); };
  if (const std::uint32_t id = index_.Find(name, nameOf)) return id;
  CheckStoreSize(names_.size() + 1);
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace_back(name);
  index_.Insert(names_.back(), id, nameOf);
  return id;
}

}  // namespace quorvel
