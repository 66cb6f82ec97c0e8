#include "model/referenceresolver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/parseprogress.h"
#include "model/stringindex.h"
#include "platform/heaptuning.h"

namespace quorvel {

namespace {

constexpr const char* kParseAborted = "File parsing aborted.";

// The records of each instance name: the first of them (its head) and, from each, the next one
// of the same name, in table order (a name given once is a chain of one; then, as in most
// files, no arrays are needed); and the lookup of a name's head. The table is sorted by the
// numbers of the records, so numbered names normally come in ascending order: a direct array
// maps them when they are dense, a binary search otherwise. Other names (leading zeros, blanks,
// letters) go through a hash index. A record whose number the sort could not read ("#1;") goes
// last although its name is a number; when such a name breaks the order, every name goes
// through the hash index instead.
class NameChains {
 public:
  NameChains(const InstanceTable& table, const std::vector<std::uint64_t>& numbers)
      : table_(table), readNumbers_(numbers) {
    if (!Build(false)) Build(true);
  }

  std::int32_t HeadOf(std::int32_t i) const { return headOf_.empty() ? i : headOf_[i]; }
  std::int32_t NextSame(std::int32_t i) const { return nextSame_.empty() ? 0 : nextSame_[i]; }
  std::int32_t Length(std::int32_t head) const { return length_.empty() ? 1 : length_[head]; }
  bool Unique() const { return nextSame_.empty(); }

  // The head of the records named name, or 0 when there is none.
  std::int32_t Find(std::string_view name) const {
    std::uint64_t number;
    if (hashAll_ || !NumberOfName(name, number))
      return others_.empty() ? 0 : static_cast<std::int32_t>(others_.Find(name, NrOf()));
    if (!byNumber_.empty()) return number < byNumber_.size() ? byNumber_[number] : 0;
    const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    return at != numbers_.end() && *at == number ? numberHeads_[at - numbers_.begin()] : 0;
  }

 private:
  struct NrOfRecord {
    const InstanceTable& table;
    std::string_view operator()(std::uint32_t i) const {
      return table.NrOf(static_cast<std::int32_t>(i));
    }
  };
  NrOfRecord NrOf() const { return NrOfRecord{table_}; }

  // NumberOfName for record j's name. A name that starts with a digit other than 0 and whose
  // number the first run read (below 10^18) is that number: "#", the digits, nothing else.
  bool NumberOfRecord(std::int32_t j, std::uint64_t& number) const {
    const std::string_view nr = table_.NrOf(j);
    if (readNumbers_[j] < 1'000'000'000'000'000'000u && nr.size() > 1 && nr[1] >= '1' &&
        nr[1] <= '9') {
      number = readNumbers_[j];
      return true;
    }
    return NumberOfName(nr, number);
  }

  // Indexes every name; false (and nothing usable) when, without hashAll, the numbered names
  // are not in ascending order.
  bool Build(bool hashAll) {
    const InstanceTable& table = table_;
    const std::int32_t n = table.InstanceCount;
    hashAll_ = hashAll;
    byNumber_.clear();
    numbers_.clear();
    numberHeads_.clear();
    others_ = StringIndex();
    // The largest number is that of the last numbered name: with no more than about four
    // numbers per record, the direct array is filled in the one walk over the names.
    std::uint64_t largest = 0;
    bool numbered = false;
    for (std::int32_t j = n; j >= 1 && !numbered && !hashAll; --j)
      numbered = NumberOfRecord(j, largest);
    const bool direct = numbered && largest < 4 * static_cast<std::uint64_t>(n) + 1024;
    if (direct) {
      ReserveLarge(byNumber_, largest + 1);
      byNumber_.assign(largest + 1, 0);
    } else if (!hashAll) {
      ReserveLarge(numbers_, static_cast<std::size_t>(n));
      ReserveLarge(numberHeads_, static_cast<std::size_t>(n));
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> repeated;  // (head, record), in order
    bool anyNumber = false;
    std::uint64_t previous = 0;  // the number of the last numbered name
    std::int32_t previousHead = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      std::uint64_t number;
      std::int32_t head = j;
      if (hashAll || !NumberOfRecord(j, number)) {
        if (others_.empty()) others_.Reset(hashAll ? static_cast<std::size_t>(n) : 64);
        head = static_cast<std::int32_t>(others_.Insert(table.NrOf(j), j, NrOf()));
      } else if (anyNumber && number == previous) {
        head = previousHead;
      } else {
        if ((anyNumber && number < previous) || (direct && number > largest)) return false;
        anyNumber = true;
        previous = number;
        previousHead = j;
        if (direct) {
          byNumber_[number] = j;
        } else {
          numbers_.push_back(number);
          numberHeads_.push_back(j);
        }
      }
      if (head != j) repeated.emplace_back(head, j);
    }
    if (!repeated.empty()) Chain(n, repeated);
    return true;
  }

  void Chain(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& repeated) {
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    headOf_.resize(size);
    for (std::int32_t j = 0; j <= n; ++j) headOf_[j] = j;
    nextSame_.assign(size, 0);
    length_.assign(size, 1);
    std::vector<std::int32_t> tail = headOf_;
    for (const auto& [head, j] : repeated) {
      nextSame_[tail[head]] = j;
      tail[head] = j;
      headOf_[j] = head;
      ++length_[head];
    }
  }

  const InstanceTable& table_;
  const std::vector<std::uint64_t>& readNumbers_;  // from the first run, by record
  std::vector<std::int32_t> headOf_, nextSame_, length_;
  std::vector<std::int32_t> byNumber_;
  std::vector<std::uint64_t> numbers_;
  std::vector<std::int32_t> numberHeads_;
  StringIndex others_;
  bool hashAll_ = false;
};

std::string TooManyBackReferences(const InstanceTable& table, const NameChains& names,
                                  const std::vector<std::uint32_t>& refsTo, std::uint64_t total) {
  std::int32_t worst = 0;
  std::uint64_t worstEntries = 0;
  for (std::int32_t h = 1; h <= table.InstanceCount; ++h) {
    const std::uint64_t entries = std::uint64_t{refsTo[h]} * std::uint64_t(names.Length(h));
    if (names.HeadOf(h) == h && names.Length(h) > 1 && entries > worstEntries)
      worst = h, worstEntries = entries;
  }
  return "The instance name " + std::string(table.NrOf(worst)) + " is given to " +
         std::to_string(names.Length(worst)) +
         " instances of this STEP File: its references would need " + std::to_string(total) +
         " back-references, more than Trellith can hold. Please give every instance a name of "
         "its own.";
}

}  // namespace

std::string ResolveReferences(StepSession& s, TimeSlice& slice,
                              const std::vector<std::uint64_t>& numbers) {
  InstanceTable& table = s.table;
  InstanceStore& store = table.Store();
  LongOperation& op = s.op;
  const std::int32_t n = table.InstanceCount;
  const std::size_t size = static_cast<std::size_t>(n) + 1;

  const NameChains names(table, numbers);
  auto headOf = [&](std::uint32_t k) { return names.Find(store.Text(store.related[k])); };

  // Names given more than once multiply the back-references: they are counted before anything
  // is built. Otherwise there is at most one per reference.
  std::uint64_t total = store.related.size();
  if (!names.Unique()) {
    std::vector<std::uint32_t> refsTo(size, 0);  // per head: the references to its name
    std::uint64_t extra = 0;                     // back-references beyond one per reference
    total = 0;
    for (std::uint32_t k = 0; k < store.related.size(); ++k) {
      const std::int32_t head = headOf(k);
      if (head == 0) continue;
      ++refsTo[head];
      total += static_cast<std::uint64_t>(names.Length(head));
      extra += static_cast<std::uint64_t>(names.Length(head) - 1);
    }
    if (extra > kMaxBackReferences) return TooManyBackReferences(table, names, refsTo, total);
  }

  // Every reference looked up once: each record's RelatedIndex holds the records it refers to
  // (all of a name given more than once), in table order; and each record learns how many
  // references it receives.
  CheckStoreSize(total);
  store.relatedIndex.clear();
  ReserveLarge(store.relatedIndex, total);
  std::vector<std::uint32_t> place;
  ReserveLarge(place, size);
  place.assign(size, 0);
  for (std::int32_t j = 1; j <= n; ++j) {
    const ListRange related = table.RelatedOf(j);
    const auto first = static_cast<std::uint32_t>(store.relatedIndex.size());
    for (std::uint32_t k = related.begin; k < related.begin + related.count; ++k) {
      for (std::int32_t i = headOf(k); i != 0; i = names.NextSame(i)) {
        store.relatedIndex.push_back(i);
        ++place[i];
      }
    }
    auto* const begin = store.relatedIndex.data() + first;
    auto* const end = store.relatedIndex.data() + store.relatedIndex.size();
    if (!std::is_sorted(begin, end)) std::sort(begin, end);
    table.SetRelatedIndex(j, ListRange{first, static_cast<std::uint32_t>(end - begin)});
  }

  // Back-references: each record's list gets its place in the shared arrays, then walking the
  // referring records in table order fills every list in that order.
  const std::size_t backReferences = store.relatedIndex.size();
  ReserveLarge(store.relating, backReferences);
  ReserveLarge(store.relatingIndex, backReferences);
  store.relating.resize(backReferences);
  store.relatingIndex.resize(backReferences);
  std::uint32_t begin = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint32_t count = place[i];
    table.SetRelating(i, ListRange{begin, count});
    place[i] = begin;
    begin += count;
  }
  double& bar = s.window.progress["barParse"];
  for (std::int32_t j = 1; j <= n; ++j) {
    op.LinesRead = j;
    slice.Yield([&] { bar = j > 1 ? ParsePercent(j, n + 1) : 0; });
    const ListRange targets = table.RelatedIndexOf(j);
    const TextSpan nr = table.NrSpanOf(j);
    for (std::uint32_t k = targets.begin; k < targets.begin + targets.count; ++k) {
      const std::int32_t i = store.relatedIndex[k];
      store.relating[place[i]] = nr;
      store.relatingIndex[place[i]] = j;
      ++place[i];
    }
    if (op.AbortRequested) return kParseAborted;
  }
  place = {};

  // The item list, one entry per record: "#12=NAME".
  s.window.lists["cmbEntityWahl"].items.Fill(static_cast<std::size_t>(n), [&](std::size_t k) {
    const auto i = static_cast<std::int32_t>(k + 1);
    return std::array<std::string_view, 3>{table.NrOf(i), "=", table[i].EntityName()};
  });
  return {};
}

}  // namespace quorvel
