// Over a produced document: every link target names an anchor of the same document.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace quorvel::testing {

// The targets of HREF='#...' links that no NAME='...' anchor of html answers (as written, so an
// escaped name meets its escaped anchor).
inline std::vector<std::string> UnresolvedLinks(const std::string& html) {
  auto values = [&](const std::string& prefix) {
    std::vector<std::string> found;
    for (std::size_t at = html.find(prefix); at != std::string::npos;
         at = html.find(prefix, at + 1)) {
      const std::size_t start = at + prefix.size();
      found.push_back(html.substr(start, html.find('\'', start) - start));
    }
    return found;
  };
  const std::vector<std::string> names = values("<A NAME='");
  const std::set<std::string> anchors(names.begin(), names.end());
  std::vector<std::string> missing;
  for (const std::string& target : values("<A HREF='#"))
    if (!anchors.count(target)) missing.push_back(target);
  return missing;
}

}  // namespace quorvel::testing
