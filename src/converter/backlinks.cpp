/*
 * Gathers references between records ahead of the writing and turns them into HTML links while the
 * document is written. AddRecord gives each accepted record a place in call order and stores an
 * entry per usable reference, Finish sorts the entries and drops repeats, and the Append methods
 * look them up. The order is therefore fixed: all AddRecord calls, then Finish, then AppendUsedBy
 * and AppendMoreLists. Those two share the limit kShown and the anchor name "more#" plus number,
 * which ties a shortened line to the rest of its list.
 */
#include "converter/backlinks.h"

#include <algorithm>
#include <charconv>

#include "part21/recordtext.h"

namespace quorvel {

// Leading zeros are accepted, so "#007" gives 7. "#", "#-7", "# 7" and "#7x" give -1, because
// from_chars reads no sign or blank into an unsigned number and has to reach the end of the name.
std::int64_t BackLinks::InstanceNumber(std::string_view name) {
  // A comment after the name ("#2 /* c */") is no part of it.
  name = TrimBlanks(name.substr(0, name.find("/*")));
  if (name.size() < 2 || name[0] != '#') return -1;
  std::uint64_t n = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data() + 1, end, n);
  if (error != std::errc() || at != end || n > static_cast<std::uint64_t>(INT64_MAX)) return -1;
  return static_cast<std::int64_t>(n);
}

void BackLinks::AddRecord(std::string_view instance, std::string_view body) {
  const std::int64_t self = InstanceNumber(instance);
  // A source is linked by its number: a name written otherwise ("#007") is left out.
  if (self < 0 || sources_.size() >= UINT32_MAX ||
      TrimBlanks(instance).substr(1) != std::to_string(self))
    return;
  // Taken before the push, so it is this record's index in sources_; the size check above keeps it
  // within 32 bits.
  const auto source = static_cast<std::uint32_t>(sources_.size());
  sources_.push_back(static_cast<std::uint64_t>(self));
  ForEachNameAndReference(
      body, [](std::string_view, bool) {},
      [&](std::string_view reference) {
        // A reference need not be in plain spelling as the source must: "#007" counts for target
        // 7.
        const std::int64_t target = InstanceNumber(reference);
        if (target < 0) return;
        const auto t = static_cast<std::uint64_t>(target);
        // Place 3 referring to #12 becomes 12 * 2^32 + 3. A target above 32 bits would lose its
        // high bits in the shift, so it goes to bigLinks_.
        if (t <= UINT32_MAX)
          links_.push_back(t << 32 | source);
        else
          bigLinks_.push_back(Link{t, source});
      });
}

void BackLinks::Finish() {
  // A record that names #12 twice has left two equal entries. unique removes only neighbours, and
  // the searches in SourcesOf need the order too.
  std::sort(links_.begin(), links_.end());
  links_.erase(std::unique(links_.begin(), links_.end()), links_.end());
  links_.shrink_to_fit();
  std::sort(bigLinks_.begin(), bigLinks_.end());
  bigLinks_.erase(std::unique(bigLinks_.begin(), bigLinks_.end()), bigLinks_.end());
}

std::vector<std::uint32_t> BackLinks::SourcesOf(std::uint64_t target) const {
  std::vector<std::uint32_t> places;
  if (target <= UINT32_MAX) {
    // target << 32 is the smallest entry the target can have, that of place 0, so the search lands
    // on its first source. The cast then cuts the target off and keeps the place.
    for (auto at = std::lower_bound(links_.begin(), links_.end(), target << 32);
         at != links_.end() && (*at >> 32) == target; ++at)
      places.push_back(static_cast<std::uint32_t>(*at));
  } else {
    for (auto at = std::lower_bound(bigLinks_.begin(), bigLinks_.end(), Link{target, 0});
         at != bigLinks_.end() && at->target == target; ++at)
      places.push_back(at->source);
  }
  return places;
}

void BackLinks::AppendSources(const std::vector<std::uint32_t>& places, std::size_t from,
                              std::size_t to, std::string& out) const {
  for (std::size_t i = from; i < to; ++i) {
    const std::string number = std::to_string(sources_[places[i]]);
    out += " <A HREF='";
    if (pages) out += pages->FileForNumber(sources_[places[i]]);
    // The first # begins the fragment and the second belongs to the anchor's name, "#12" for
    // instance 12.
    out += "##";
    out += number;
    out += "'>#";
    out += number;
    out += "</A>";
  }
}

void BackLinks::AppendUsedBy(std::string_view instance, std::string& out) const {
  const std::int64_t self = InstanceNumber(instance);
  if (self < 0) return;
  const std::vector<std::uint32_t> places = SourcesOf(static_cast<std::uint64_t>(self));
  if (places.empty()) return;
  out += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<I>used by</I>";
  // With 53 sources, 50 are linked here and the link reads "and 3 more"; AppendMoreLists writes
  // those 3, starting at index kShown.
  const std::size_t shown = std::min(places.size(), kShown);
  AppendSources(places, 0, shown, out);
  if (places.size() > shown) {
    out += " <A HREF='#more#" + std::to_string(self) + "'>and " +
           std::to_string(places.size() - shown) + " more</A>";
  }
  out += "<BR>\r\n";
}

void BackLinks::AppendMoreLists(std::string& out) const {
  // The targets in order of number: those of 32 bits, then the bigger ones; a target's sources
  // are only gathered when there are more than kShown of them.
  std::vector<std::uint64_t> targets;
  // Each round covers one target's run of entries, from i up to end. Finish has dropped repeats,
  // so the length of the run is the number of sources that AppendUsedBy compares with kShown.
  for (std::size_t i = 0, end; i < links_.size(); i = end) {
    const std::uint64_t target = links_[i] >> 32;
    for (end = i + 1; end < links_.size() && (links_[end] >> 32) == target;) ++end;
    if (end - i > kShown) targets.push_back(target);
  }
  for (std::size_t i = 0, end; i < bigLinks_.size(); i = end) {
    const std::uint64_t target = bigLinks_[i].target;
    for (end = i + 1; end < bigLinks_.size() && bigLinks_[end].target == target;) ++end;
    if (end - i > kShown) targets.push_back(target);
  }
  for (const std::uint64_t target : targets) {
    // In pages the list stands on the page of the "used by" line that links to it.
    if (pages && pages->PageOfNumber(target) != pages->current) continue;
    const std::vector<std::uint32_t> places = SourcesOf(target);
    const std::string self = std::to_string(target);
    out += "<A NAME='more#" + self + "'></A><I>#" + self + " is also used by</I>";
    AppendSources(places, kShown, places.size(), out);
    out += "<BR>\r\n";
  }
}

}  // namespace quorvel
