// The instance table: records 1..InstanceCount in ascending numeric order of instance name.
// A record's index identifies the instance everywhere in the diagram tool.
#pragma once

#include <cstdint>
#include <vector>

#include "model/clsentity.h"

namespace quorvel {

// At most this many instances: box indexes and several counters are 16-bit.
inline constexpr std::int32_t kMaxInstances = 32767;

class InstanceTable {
 public:
  // Discards every record and makes room for up to capacity records.
  void Reset(std::int32_t capacity) {
    records_.clear();
    records_.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    InstanceCount = 0;
  }
  // Appends an empty record and returns it; its index is the new size.
  clsEntity& Append() { return records_.emplace_back(); }
  std::int32_t Size() const { return static_cast<std::int32_t>(records_.size()); }

  clsEntity& operator[](std::int32_t index) {
    return records_[static_cast<std::size_t>(index - 1)];
  }
  const clsEntity& operator[](std::int32_t index) const {
    return records_[static_cast<std::size_t>(index - 1)];
  }

  std::int32_t InstanceCount = 0;  // valid records; 0 while nothing is parsed

 private:
  std::vector<clsEntity> records_;
};

}  // namespace quorvel
