// Who refers to an instance: one pass ahead of the conversion gathers every reference of the
// records that get an anchor as (target, source) numbers, 16 bytes each and no copy of the text,
// sorted by target and then by the source's place in the file. The conversion then writes
// after each instance's record a line "used by #a #b ..." (each source once, in file order, the
// first kShown of them and a link to the rest at the end of the page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class BackLinks {
 public:
  static constexpr std::size_t kShown = 50;

  // The number of an instance name "#digits" (blanks around it allowed), or -1.
  static std::int64_t InstanceNumber(std::string_view name);

  // One anchored record of the pass ahead, in file order: its instance name and its body.
  void AddRecord(std::string_view instance, std::string_view body);
  // Ends the pass: sorts and drops repeated references from one source.
  void Finish();

  // Appends the "used by" line of the instance (nothing when no record refers to it).
  void AppendUsedBy(std::string_view instance, std::string& out) const;
  // Appends the lists of the instances with more than kShown sources, each under its "more"
  // anchor, in order of instance number.
  void AppendMoreLists(std::string& out) const;

  std::size_t ReferenceCount() const { return links_.size(); }

 private:
  struct Link {
    std::uint64_t target;  // instance number referred to
    std::uint32_t source;  // place of the referring record in the file (index into sources_)
  };
  static_assert(sizeof(Link) <= 16);
  std::pair<std::size_t, std::size_t> RangeOf(std::uint64_t target) const;
  void AppendSources(std::size_t from, std::size_t to, std::string& out) const;

  std::vector<Link> links_;
  std::vector<std::uint64_t> sources_;  // instance number of each anchored record, file order
};

}  // namespace quorvel
