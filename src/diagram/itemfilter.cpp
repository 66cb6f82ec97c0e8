/*
 * Searches list entries byte by byte, ignoring ASCII letter case: the search text is folded once
 * and each entry is folded through a table while it is compared, so no folded copy of the list is
 * made. Apply stores the matching indexes together with the folded text, the list's address and
 * its generation, which decide whether the next Apply may start from those matches. RowOfEntry and
 * Selection read that stored result, so after SetText or SetDecoded they need a new Apply on the
 * same list first.
 */
#include "diagram/itemfilter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "part21/stringdecode.h"

namespace quorvel {

namespace {

// ASCII letters in lower case, every other byte as it is.
constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return t;
}();

std::string Folded(std::string_view text) {
  std::string folded(text);
  // The cast to unsigned char keeps bytes above 127 from becoming negative table indexes where
  // char is signed.
  for (char& c : folded) c = static_cast<char>(kFolded[static_cast<unsigned char>(c)]);
  return folded;
}

// Whether entry contains needle (folded, not empty), comparing folded bytes.
bool Contains(std::string_view entry, std::string_view needle) {
  const std::size_t m = needle.size();
  if (m > entry.size()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(entry.data());
  const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
  const unsigned char first = n[0];
  // The last start at which the needle still fits: offset 7 for 10 bytes and a needle of 3. The
  // length check above keeps this subtraction from wrapping.
  const unsigned char* const last = p + (entry.size() - m);
  // The needle is folded, so a letter here is lower case but may stand in the entry in either
  // case, which a scan for one byte value would miss.
  if (first < 'a' || first > 'z') {
    // A first byte without a second case is found by the library's scan.
    while (p <= last) {
      p = static_cast<const unsigned char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
      if (!p) return false;
      std::size_t k = 1;
      while (k < m && kFolded[p[k]] == n[k]) ++k;
      if (k == m) return true;
      ++p;
    }
    return false;
  }
  for (; p <= last; ++p) {
    if (kFolded[*p] != first) continue;
    std::size_t k = 1;
    while (k < m && kFolded[p[k]] == n[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

// Whether entry contains needle as it is written or, with decoded, with its strings decoded.
bool Matches(std::string_view entry, std::string_view needle, bool decoded, std::string& storage) {
  if (Contains(entry, needle)) return true;
  // Decoding is the dearer test, so it runs only when the raw text failed and the entry may hold
  // escapes.
  return decoded && MayHoldStringEscapes(entry) && Contains(DecodeStrings(entry, storage), needle);
}

// Appends to found the entries of list among candidates (all when null) that contain needle.
void Collect(const TextList& list, const std::vector<std::uint32_t>* candidates,
             std::string_view needle, bool decoded, std::vector<std::uint32_t>& found) {
  std::string storage;
  if (candidates) {
    // Candidates are visited in their ascending order, so found stays ascending, as the binary
    // search in RowOfEntry requires.
    for (const std::uint32_t k : *candidates)
      if (Matches(list[k], needle, decoded, storage)) found.push_back(k);
    return;
  }
  const auto n = static_cast<std::uint32_t>(list.size());
  for (std::uint32_t k = 0; k < n; ++k)
    if (Matches(list[k], needle, decoded, storage)) found.push_back(k);
}

bool IsNumberText(std::string_view text) {
  return text.size() >= 2 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::uint32_t> MatchingEntries(const TextList& list, std::string_view text,
                                           bool decoded) {
  std::vector<std::uint32_t> found;
  // Handled apart because Contains reads the needle's first byte and so must not get an empty one.
  if (text.empty()) {
    found.resize(list.size());
    for (std::size_t k = 0; k < found.size(); ++k) found[k] = static_cast<std::uint32_t>(k);
    return found;
  }
  Collect(list, nullptr, Folded(text), decoded, found);
  return found;
}

std::ptrdiff_t NumberedEntry(const TextList& list, const std::vector<std::uint32_t>& entries,
                             std::string_view text) {
  if (!IsNumberText(text)) return -1;
  for (const std::uint32_t k : entries) {
    const std::string_view entry = list[k];
    // The "=" right after the digits keeps "#1" from naming "#12=...", and the strict size test
    // ensures that this byte exists.
    if (entry.size() > text.size() && entry.compare(0, text.size(), text) == 0 &&
        entry[text.size()] == '=')
      return static_cast<std::ptrdiff_t>(k);
  }
  return -1;
}

void ItemFilter::SetText(std::string_view text) { text_ = text; }

void ItemFilter::SetDecoded(bool decoded) {
  if (decoded == decoded_) return;
  decoded_ = decoded;
  appliedList_ = nullptr;  // the entries found before may not be the ones found now
}

void ItemFilter::Apply(const TextList& list) {
  numbered_ = -1;
  if (!Active()) {
    entries_ = {};
    appliedText_.clear();
    appliedList_ = nullptr;
    return;
  }
  const std::string needle = Folded(text_);
  // Whatever contains the new needle also contains any part of it, so going from "al" to "wall"
  // needs only the earlier matches, while going from "wall" to "wal" scans the whole list. Another
  // list or generation also forces the full scan, since the stored indexes could then point at
  // different entries.
  const bool narrows = appliedList_ == &list && appliedGeneration_ == list.Generation() &&
                       !appliedText_.empty() && needle.find(appliedText_) != std::string::npos;
  std::vector<std::uint32_t> found;
  Collect(list, narrows ? &entries_ : nullptr, needle, decoded_, found);
  entries_ = std::move(found);
  numbered_ = NumberedEntry(list, entries_, text_);
  appliedText_ = needle;
  appliedList_ = &list;
  appliedGeneration_ = list.Generation();
}

std::ptrdiff_t ItemFilter::RowOfEntry(const TextList& list, std::ptrdiff_t entry) const {
  if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return -1;
  if (!Active()) return entry;
  // With entries 2, 5 and 9, entry 5 gives row 1; entry 6 stops at 9, which differs, and gives -1.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), static_cast<std::uint32_t>(entry));
  return it != entries_.end() && *it == static_cast<std::uint32_t>(entry) ? it - entries_.begin() : -1;
}

std::ptrdiff_t ItemFilter::Selection(const TextList& list, std::ptrdiff_t selected,
                                     bool textChanged) const {
  const bool valid = selected >= 0 && static_cast<std::size_t>(selected) < list.size();
  if (!Active()) return valid ? selected : (list.empty() ? -1 : 0);
  // The named instance wins only when the text has just changed; otherwise a selection made later
  // among the shown entries would jump back to it.
  if (textChanged && numbered_ >= 0) return numbered_;
  if (valid && RowOfEntry(list, selected) >= 0) return selected;
  return entries_.empty() ? -1 : static_cast<std::ptrdiff_t>(entries_.front());
}

}  // namespace quorvel
