// Over produced documents: every link target names an anchor of the same document, or a document
// of the set and an anchor of it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvel::testing {

namespace hrefcheck {

// The values of the attributes that start with prefix (up to the closing apostrophe).
inline std::vector<std::string> Values(const std::string& html, const std::string& prefix) {
  std::vector<std::string> found;
  for (std::size_t at = html.find(prefix); at != std::string::npos;
       at = html.find(prefix, at + 1)) {
    const std::size_t start = at + prefix.size();
    found.push_back(html.substr(start, html.find('\'', start) - start));
  }
  return found;
}

inline std::set<std::string> Anchors(const std::string& html) {
  const std::vector<std::string> names = Values(html, "<A NAME='");
  return std::set<std::string>(names.begin(), names.end());
}

// A file name of a link with its %XX written out.
inline std::string Decoded(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size()) {
      out += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace hrefcheck

// The targets of HREF='#...' links that no NAME='...' anchor of html answers (as written, so an
// escaped name meets its escaped anchor).
inline std::vector<std::string> UnresolvedLinks(const std::string& html) {
  const std::set<std::string> anchors = hrefcheck::Anchors(html);
  std::vector<std::string> missing;
  for (const std::string& target : hrefcheck::Values(html, "<A HREF='#"))
    if (!anchors.count(target)) missing.push_back(target);
  return missing;
}

// Over a set of documents by file name: "#name" must be an anchor of the same document, "FILE"
// (its %XX decoded) a document of the set and "FILE#name" an anchor of that one. The targets no
// document answers, each as written after the "#" of its anchor, or the whole link when it names
// a file outside the set.
inline std::vector<std::string> UnresolvedLinksAcross(
    const std::map<std::string, std::string>& documents) {
  std::map<std::string, std::set<std::string>> anchors;
  for (const auto& [name, html] : documents) anchors[name] = hrefcheck::Anchors(html);
  std::vector<std::string> missing;
  for (const auto& [name, html] : documents) {
    for (const std::string& href : hrefcheck::Values(html, "<A HREF='")) {
      const std::size_t hash = href.find('#');
      const std::string file =
          hrefcheck::Decoded(href.substr(0, hash == std::string::npos ? href.size() : hash));
      const auto in = anchors.find(file.empty() ? name : file);
      if (in == anchors.end()) {
        missing.push_back(href);
      } else if (hash != std::string::npos && !in->second.count(href.substr(hash + 1))) {
        missing.push_back(href.substr(hash + 1));
      }
    }
  }
  return missing;
}

}  // namespace quorvel::testing
