/*
 * Reads the filter text of file dialogs and matches file names without regard to letter case.
 * ParseDialogFilter cuts the text with Split twice, first at the bars and then at the semicolons;
 * AnyCasePattern takes one pattern at a time. IsStepFileName rests on EndsWithAnyCase, which
 * lowers only the name's letters, so an ending with a capital would never match.
 */
#include "platform/dialogfilter.h"

#include <cctype>

namespace quorvel {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // Empty parts are kept, which preserves the pairing of descriptions and patterns: "a||b" gives
    // "a", "" and "b", and an empty text gives one empty part.
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  name.remove_prefix(name.size() - ending.size());
  for (std::size_t k = 0; k < ending.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(name[k])) != static_cast<unsigned char>(ending[k]))
      return false;
  return true;
}

bool IsStepFileName(std::string_view name) {
  for (const std::string_view ending : {".stp", "step", ".p21", ".ifc", ".dos"})
    if (EndsWithAnyCase(name, ending)) return true;
  return false;
}

std::vector<DialogFilterEntry> ParseDialogFilter(const std::string& filter) {
  const std::vector<std::string> parts = Split(filter, '|');
  std::vector<DialogFilterEntry> entries;
  // Steps by pairs; a last description without a pattern is dropped, so "A|*.a|B" gives one entry.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    DialogFilterEntry& entry = entries.emplace_back();
    entry.description = parts[i];
    for (const std::string& pattern : Split(parts[i + 1], ';'))
      if (!pattern.empty()) entry.patterns.push_back(pattern);
  }
  return entries;
}

std::string AnyCasePattern(const std::string& pattern) {
  if (pattern == "*.*") return "*";
  std::string result;
  for (char c : pattern) {
    const auto u = static_cast<unsigned char>(c);
    // Only ASCII letters get brackets; the bytes of a multi-byte character must stay together.
    if (std::isalpha(u) && u < 0x80) {
      result += '[';
      result += static_cast<char>(std::tolower(u));
      result += static_cast<char>(std::toupper(u));
      result += ']';
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace quorvel
