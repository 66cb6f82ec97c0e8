// A map from text to a number for the parser (entity names, unusual instance names): open
// addressing over one flat array, the keys kept by the caller (who passes how to read the key
// of a stored number), so that a lookup costs one or two probes and no allocation.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorvel {

class StringIndex {
 public:
  // Empties the index and makes room for count keys without growing.
  void Reset(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    slots_.assign(size, Slot{});
    used_ = 0;
  }

  bool empty() const { return slots_.empty(); }

  // The number stored for key, or 0 when there is none. keyOf(number) gives a stored key.
  template <class KeyOf>
  std::uint32_t Find(std::string_view key, KeyOf&& keyOf) const {
    if (slots_.empty()) return 0;
    const std::uint32_t hash = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
      const Slot& slot = slots_[k];
      if (slot.value == 0) return 0;
      if (slot.hash == hash && SameText(keyOf(slot.value), key)) return slot.value;
    }
  }

  // Stores value (not 0) for key unless the key is there already; returns the stored number.
  template <class KeyOf>
  std::uint32_t Insert(std::string_view key, std::uint32_t value, KeyOf&& keyOf) {
    Slot& slot = Place(key, keyOf);
    if (slot.value == 0) slot.value = value;
    return slot.value;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t value = 0;  // 0: empty
  };

  // Equal texts; names are short, so up to sixteen characters are compared without a call.
  static bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8 || n > 16) return a == b;
    std::uint64_t a1, a2, b1, b2;
    std::memcpy(&a1, a.data(), 8);
    std::memcpy(&b1, b.data(), 8);
    std::memcpy(&a2, a.data() + n - 8, 8);
    std::memcpy(&b2, b.data() + n - 8, 8);
    return a1 == b1 && a2 == b2;
  }

  // Names are short: their first and last eight characters and their length are hashed, which
  // costs the same for every name (a collision only costs a comparison).
  static std::uint32_t Hash(std::string_view key) {
    const std::size_t n = key.size();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
      std::memcpy(&head, key.data(), 8);
      std::memcpy(&tail, key.data() + n - 8, 8);
    } else {
      for (std::size_t k = 0; k < n; ++k)
        head |= std::uint64_t{static_cast<unsigned char>(key[k])} << (8 * k);
    }
    std::uint64_t h = head * 0x9E3779B97F4A7C15u ^ tail * 0xC2B2AE3D27D4EB4Fu ^ n;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  // The slot of key: the one holding it, or the empty one where it goes (then counted as used).
  template <class KeyOf>
  Slot& Place(std::string_view key, KeyOf& keyOf) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
      Slot& slot = slots_[k];
      if (slot.value == 0) {
        slot.hash = hash;
        ++used_;
        return slot;
      }
      if (slot.hash == hash && SameText(keyOf(slot.value), key)) return slot;
    }
  }

  // Doubles the array; the stored hashes place every entry again without reading its key.
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.value == 0) continue;
      std::size_t k = slot.hash & mask;
      while (slots_[k].value != 0) k = (k + 1) & mask;
      slots_[k] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace quorvel
