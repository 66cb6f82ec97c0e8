#include "model/recordsplitter.h"

#include <vector>

#include "part21/recordtext.h"

namespace quorvel {

namespace {
constexpr auto npos = std::string_view::npos;
}  // namespace

void RecordSplitter::Split(std::string_view record, std::size_t eq) {
  const std::string_view nr =
      eq == npos ? record.substr(0, record.find(';')) : record.substr(0, eq);
  // Without "=" the body is empty, at the record's end: its span lies in the store too.
  const std::string_view body = eq == npos ? record.substr(record.size()) : record.substr(eq + 1);
  const TextSpan nrSpan = store_.SpanOf(TrimBlanks(nr));

  ListRange related{static_cast<std::uint32_t>(store_.related.size()), 0};
  std::string_view firstName;
  std::size_t nameCount = 0;
  bool plus = false;
  ForEachNameAndReference(
      body,
      [&](std::string_view piece, bool pieceHasPlus) {
        if (nameCount == 1) names_.assign(firstName);
        if (nameCount == 0) {
          firstName = piece;
        } else {
          names_ += ',';
          names_.append(piece);
        }
        ++nameCount;
        plus = plus || pieceHasPlus;
      },
      [&](std::string_view reference) {
        store_.related.push_back(store_.SpanOf(reference));
        ++related.count;
      });

  if (plus) {
    // Rare: the values get pieces of the names; the splitting starts over on the slow road.
    store_.related.resize(related.begin);
    related.count = 0;
    ListRange attributes{static_cast<std::uint32_t>(store_.attributes.size()), 0};
    SplitWithPlusInNames(body, related, attributes);
    table_.AppendParsed(nrSpan, store_.names.Intern(names_), related, attributes);
    return;
  }
  const std::uint32_t name =
      store_.names.Intern(nameCount > 1 ? std::string_view(names_) : firstName);
  table_.AppendParsed(nrSpan, name, related, store_.SpanOf(body));
}

// The name list ends at its first "+": a "+" inside a name (a piece before a "(" that holds
// one) moves the rest of the names over to the front of the values. Those values are made of
// several pieces of the record, so they are added to the text store; names_ gets the names.
void RecordSplitter::SplitWithPlusInNames(std::string_view body, ListRange& related,
                                          ListRange& attributes) {
  const SplitRecord split = SplitRecordBody(body);
  const std::size_t plus = FindOutsideStrings<'+'>(split.names.data(), 0, split.names.size());
  std::string moved =
      plus < split.names.size() ? split.names.substr(plus + 1) + '+' + split.values : split.values;
  names_.assign(split.names, 0, plus);
  std::vector<TextSpan> values;
  for (std::size_t start = 0;;) {
    // The pieces were joined with commas; their own commas stand in strings.
    const std::size_t comma = FindOutsideStrings<','>(moved.data(), start, moved.size());
    values.push_back(store_.AddText(std::string_view(moved).substr(start, comma - start)));
    if (comma == moved.size()) break;
    start = comma + 1;
  }
  for (const TextSpan& value : values) AddValue(value, store_.Text(value), related, attributes);
}

}  // namespace quorvel
