// The filter of the item list: the entries that contain a text in any letter case, and the
// entry of the instance a text "#n" names. It never changes the list; the window shows the
// entries it found and selects the list's entries through their indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textlist.h"

namespace quorvel {

// Indexes (from 0, ascending) of the entries of list that contain text, the letters A to Z in
// either case alike; every entry for an empty text. With decoded an entry whose strings, decoded
// (DecodeStrings), contain the text is found as well.
std::vector<std::uint32_t> MatchingEntries(const TextList& list, std::string_view text,
                                           bool decoded = false);

// The index of the first entry "#n=..." of list among entries (ascending indexes) when text is
// "#" followed by the digits n; -1 when there is none or text has another form.
std::ptrdiff_t NumberedEntry(const TextList& list, const std::vector<std::uint32_t>& entries,
                             std::string_view text);

class ItemFilter {
 public:
  // The filter text; an empty text shows every entry. Takes effect with the next Apply.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }
  bool Active() const { return !text_.empty(); }
  // Whether entries are found by their decoded strings too (as the list shows them); takes
  // effect with the next Apply.
  void SetDecoded(bool decoded);
  bool Decoded() const { return decoded_; }

  // Finds the entries of list the text shows. A longer text over the same, unchanged list only
  // narrows the entries found before, so that typing stays quick on a very long list.
  void Apply(const TextList& list);

  // Rows shown, and the list entry shown in a row and the row of a list entry (-1: not shown).
  std::size_t Rows(const TextList& list) const { return Active() ? entries_.size() : list.size(); }
  std::size_t EntryOfRow(std::size_t row) const { return Active() ? entries_[row] : row; }
  std::ptrdiff_t RowOfEntry(const TextList& list, std::ptrdiff_t entry) const;

  // The entry to select in list when the filter was applied: while the filter is active the
  // instance a "#n" text names (when textChanged), else the selected entry when it is shown,
  // else the first one shown, else none (-1); without a filter the selected entry, or the first
  // of a list that has entries. selected is an index of list or -1.
  std::ptrdiff_t Selection(const TextList& list, std::ptrdiff_t selected, bool textChanged) const;

 private:
  std::string text_;
  std::vector<std::uint32_t> entries_;  // of the list last applied to, while Active()
  std::ptrdiff_t numbered_ = -1;        // the entry a "#n" text names in it
  std::string appliedText_;             // what entries_ was found for
  const TextList* appliedList_ = nullptr;
  std::uint64_t appliedGeneration_ = 0;
  bool decoded_ = false;
};

}  // namespace quorvel
