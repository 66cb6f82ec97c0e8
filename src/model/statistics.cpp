#include "model/statistics.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "model/referenceresolver.h"

namespace quorvel {

namespace {

// Instance names given more than once. The table is sorted by number, so the plain numbers
// come in ascending order and equal ones stand together; other names are counted in a map.
class NameCounter {
 public:
  explicit NameCounter(std::int32_t n) { numbers_.reserve(static_cast<std::size_t>(n)); }
  void Add(std::string_view name) {
    std::uint64_t number;
    if (NumberOfName(name, number)) {
      sorted_ = sorted_ && (numbers_.empty() || numbers_.back() <= number);
      numbers_.push_back(number);
    } else {
      ++others_[name];
    }
  }
  std::vector<DuplicateName> Duplicates() {
    std::vector<DuplicateName> result;
    if (!sorted_) std::sort(numbers_.begin(), numbers_.end());
    for (std::size_t k = 0; k < numbers_.size();) {
      std::size_t end = k + 1;
      while (end < numbers_.size() && numbers_[end] == numbers_[k]) ++end;
      if (end - k > 1)
        result.push_back({"#" + std::to_string(numbers_[k]), static_cast<std::int64_t>(end - k)});
      k = end;
    }
    std::vector<DuplicateName> others;
    for (const auto& [name, count] : others_)
      if (count > 1) others.push_back({std::string(name), count});
    std::sort(others.begin(), others.end(),
              [](const DuplicateName& a, const DuplicateName& b) { return a.name < b.name; });
    result.insert(result.end(), others.begin(), others.end());
    return result;
  }

 private:
  std::vector<std::uint64_t> numbers_;
  bool sorted_ = true;
  std::unordered_map<std::string_view, std::int64_t> others_;
};

std::vector<TypeCount> TypeTable(const InstanceStore& store,
                                 const std::vector<std::int64_t>& counts) {
  std::vector<TypeCount> types;
  for (std::uint32_t id = 0; id < counts.size(); ++id) {
    if (counts[id] == 0) continue;
    const std::string& name = store.names.Name(id);
    types.push_back({name, counts[id], name.find(',') != std::string::npos});
  }
  std::sort(types.begin(), types.end(), [](const TypeCount& a, const TypeCount& b) {
    return a.count != b.count ? a.count > b.count : a.name < b.name;
  });
  return types;
}

}  // namespace

FileStatistics ComputeStatistics(const InstanceTable& table) {
  FileStatistics stats;
  const InstanceStore& store = table.Store();
  const std::int32_t n = table.InstanceCount;
  stats.instances = n;
  stats.recordLengths = table.HoldsRecordTexts();

  NameCounter names(n);
  for (std::int32_t i = 1; i <= n; ++i) names.Add(table.NrOf(i));
  stats.duplicates = names.Duplicates();
  // Where every name is given once, a reference found its instance exactly when the parser
  // listed one for it, so a record that lists fewer than it holds holds a dangling one. With
  // names given more than once a reference may list several: every record is looked at.
  const bool unique = stats.duplicates.empty();

  std::vector<std::int64_t> typeCounts(store.names.Count(), 0), rootCounts(typeCounts.size(), 0);
  std::vector<std::pair<std::int64_t, std::int32_t>> largest;    // (length, index), longest first
  std::unordered_map<std::string_view, std::size_t> danglingAt;  // name -> place in the list
  std::vector<std::string_view> targets;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint32_t id = table.NameIdOf(i);
    ++typeCounts[id];
    const clsEntity& record = table[i];
    if (record.CountRelating() == 0) ++rootCounts[id], ++stats.roots;

    const ListRange related = table.RelatedOf(i);
    stats.references += related.count;
    const ListRange found = table.RelatedIndexOf(i);
    if (related.count != 0 && (!unique || found.count < related.count)) {
      targets.clear();
      for (std::uint32_t k = found.begin; k < found.begin + found.count; ++k)
        targets.push_back(table.NrOf(store.relatedIndex[k]));
      std::sort(targets.begin(), targets.end());
      for (std::uint32_t k = related.begin; k < related.begin + related.count; ++k) {
        const std::string_view reference = store.Text(store.related[k]);
        if (std::binary_search(targets.begin(), targets.end(), reference)) continue;
        ++stats.danglingReferences;
        auto [at, added] = danglingAt.try_emplace(reference, stats.dangling.size());
        if (added) stats.dangling.push_back({std::string(reference), 0, {}});
        DanglingReference& dangling = stats.dangling[at->second];
        ++dangling.occurrences;
        const std::string_view holder = table.NrOf(i);
        if (dangling.heldBy.empty() || dangling.heldBy.back() != holder)
          dangling.heldBy.emplace_back(holder);
      }
    }

    if (!stats.recordLengths) continue;
    const auto length = static_cast<std::int64_t>(table.RecordTextOf(i).size());
    if (largest.size() < kLargestRecords || length > largest.back().first) {
      // Equal lengths keep table order: a later record goes behind them.
      auto at = std::upper_bound(
          largest.begin(), largest.end(), length,
          [](std::int64_t value, const std::pair<std::int64_t, std::int32_t>& entry) {
            return value > entry.first;
          });
      largest.insert(at, {length, i});
      if (largest.size() > kLargestRecords) largest.pop_back();
    }
  }

  stats.types = TypeTable(store, typeCounts);
  stats.rootTypes = TypeTable(store, rootCounts);
  for (const auto& [length, i] : largest)
    stats.largest.push_back({std::string(table.NrOf(i)), table[i].EntityName(), length});
  return stats;
}

}  // namespace quorvel
