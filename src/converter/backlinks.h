// Who refers to an instance: one pass ahead of the conversion gathers every reference of the
// records that get an anchor as (target, source) numbers and no copy of the text, sorted by
// target and then by the source's place in the file: 8 bytes a reference, both packed into one
// number, and 16 for a target beyond 32 bits. The conversion then writes
// after each instance's record a line "used by #a #b ..." (each source once, in file order, the
// first kShown of them and a link to the rest at the end of the page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "converter/pages.h"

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
  // anchor, in order of instance number. In a document in pages, the lists of the instances on
  // the page being written, at its end.
  void AppendMoreLists(std::string& out) const;

  // Set for a document in pages: the links name the sources' pages.
  const PageMap* pages = nullptr;

  std::size_t ReferenceCount() const { return links_.size() + bigLinks_.size(); }

 private:
  struct Link {
    std::uint64_t target;  // instance number referred to
    std::uint32_t source;  // place of the referring record in the file (index into sources_)
    auto operator<=>(const Link&) const = default;
  };
  static_assert(sizeof(Link) <= 16);
  // The places in the file of the sources of target, in file order.
  std::vector<std::uint32_t> SourcesOf(std::uint64_t target) const;
  void AppendSources(const std::vector<std::uint32_t>& places, std::size_t from, std::size_t to,
                     std::string& out) const;

  // The target in the high and the source in the low 32 bits: one number sorts both.
  std::vector<std::uint64_t> links_;
  std::vector<Link> bigLinks_;  // targets beyond 32 bits
  std::vector<std::uint64_t> sources_;  // instance number of each anchored record, file order
};

}  // namespace quorvel
