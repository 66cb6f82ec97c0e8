#include "converter/backlinks.h"

#include <algorithm>
#include <charconv>

#include "part21/recordtext.h"

namespace quorvel {

std::int64_t BackLinks::InstanceNumber(std::string_view name) {
  name = TrimBlanks(name);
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
  const auto source = static_cast<std::uint32_t>(sources_.size());
  sources_.push_back(static_cast<std::uint64_t>(self));
  ForEachNameAndReference(
      body, [](std::string_view, bool) {},
      [&](std::string_view reference) {
        const std::int64_t target = InstanceNumber(reference);
        if (target >= 0) links_.push_back(Link{static_cast<std::uint64_t>(target), source});
      });
}

void BackLinks::Finish() {
  std::sort(links_.begin(), links_.end(), [](const Link& a, const Link& b) {
    return a.target != b.target ? a.target < b.target : a.source < b.source;
  });
  links_.erase(std::unique(links_.begin(), links_.end(),
                           [](const Link& a, const Link& b) {
                             return a.target == b.target && a.source == b.source;
                           }),
               links_.end());
  links_.shrink_to_fit();
}

std::pair<std::size_t, std::size_t> BackLinks::RangeOf(std::uint64_t target) const {
  const auto lower = std::lower_bound(links_.begin(), links_.end(), target,
                                      [](const Link& l, std::uint64_t t) { return l.target < t; });
  auto upper = lower;
  while (upper != links_.end() && upper->target == target) ++upper;
  return {static_cast<std::size_t>(lower - links_.begin()),
          static_cast<std::size_t>(upper - links_.begin())};
}

void BackLinks::AppendSources(std::size_t from, std::size_t to, std::string& out) const {
  for (std::size_t i = from; i < to; ++i) {
    const std::string number = std::to_string(sources_[links_[i].source]);
    out += " <A HREF='##";
    out += number;
    out += "'>#";
    out += number;
    out += "</A>";
  }
}

void BackLinks::AppendUsedBy(std::string_view instance, std::string& out) const {
  const std::int64_t self = InstanceNumber(instance);
  if (self < 0) return;
  const auto [from, to] = RangeOf(static_cast<std::uint64_t>(self));
  if (from == to) return;
  out += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<I>used by</I>";
  const std::size_t shown = std::min(to - from, kShown);
  AppendSources(from, from + shown, out);
  if (to - from > shown) {
    out += " <A HREF='#more#" + std::to_string(self) + "'>and " +
           std::to_string(to - from - shown) + " more</A>";
  }
  out += "<BR>\r\n";
}

void BackLinks::AppendMoreLists(std::string& out) const {
  for (std::size_t from = 0; from < links_.size();) {
    std::size_t to = from;
    while (to < links_.size() && links_[to].target == links_[from].target) ++to;
    if (to - from > kShown) {
      const std::string self = std::to_string(links_[from].target);
      out += "<A NAME='more#" + self + "'></A><I>#" + self + " is also used by</I>";
      AppendSources(from + kShown, to, out);
      out += "<BR>\r\n";
    }
    from = to;
  }
}

}  // namespace quorvel
