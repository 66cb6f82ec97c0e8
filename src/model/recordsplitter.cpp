#include "model/recordsplitter.h"

#include <cstring>
#include <vector>

#include "part21/recordtext.h"

namespace quorvel {

namespace {
constexpr auto npos = std::string_view::npos;
}  // namespace

std::size_t RecordSplitter::Split(std::string_view record, bool last) {
  const std::size_t eq = record.find('=');
  const std::string_view nr =
      eq == npos ? record.substr(0, record.find(';')) : record.substr(0, eq);
  const std::string_view body = eq == npos ? std::string_view() : record.substr(eq + 1);
  const TextSpan nrSpan = store_.SpanOf(TrimBlanks(nr));

  ListRange related{static_cast<std::uint32_t>(store_.related.size()), 0};
  std::string_view firstName;
  std::size_t nameCount = 0;
  bool plus = false;
  ForEachNameAndReference(
      body,
      [&](std::string_view piece) {
        if (nameCount == 1) names_.assign(firstName);
        if (nameCount == 0) {
          firstName = piece;
        } else {
          names_ += ',';
          names_.append(piece);
        }
        ++nameCount;
        plus = plus || piece.find('+') != npos;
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
    const std::size_t length = record.size();  // the text store may move: record goes
    SplitWithPlusInNames(body, related, attributes);
    table_.AppendParsed(nrSpan, store_.names.Intern(names_), related, attributes);
    return length;
  }
  const std::uint32_t name =
      store_.names.Intern(nameCount > 1 ? std::string_view(names_) : firstName);
  TextSpan bodySpan = store_.SpanOf(body);
  std::size_t length = record.size();
  // The entity name at the front of the body is kept once, in the name table: without it the
  // body still splits into the same values, and the text store is a quarter smaller.
  const std::size_t cut = NextPieceDelimiter(body.data(), 0, body.size());
  if (last && cut > 0 && cut + 1 < body.size() && body[cut] == '(') {
    char* front = store_.text.data() + bodySpan.offset;
    std::memmove(front, front + cut, body.size() - cut);
    store_.text.resize(store_.text.size() - cut);
    for (std::uint32_t k = related.begin; k < related.begin + related.count; ++k)
      store_.related[k].offset -= static_cast<std::uint32_t>(cut);
    bodySpan.length -= static_cast<std::uint32_t>(cut);
    length -= cut;
  }
  table_.AppendParsed(nrSpan, name, related, bodySpan);
  return length;
}

// The name list ends at its first "+": a "+" inside a name (from a string holding a "(")
// moves the rest of the names over to the front of the values. Those values are made of
// several pieces of the record, so they are added to the text store; names_ gets the names.
void RecordSplitter::SplitWithPlusInNames(std::string_view body, ListRange& related,
                                          ListRange& attributes) {
  const SplitRecord split = SplitRecordBody(body);
  const std::size_t plus = split.names.find('+');
  std::string moved = split.names.substr(plus + 1) + '+' + split.values;
  names_.assign(split.names, 0, plus);
  std::vector<TextSpan> values;
  for (std::size_t start = 0;;) {
    const std::size_t comma = moved.find(',', start);
    values.push_back(store_.AddText(
        std::string_view(moved).substr(start, comma == npos ? npos : comma - start)));
    if (comma == npos) break;
    start = comma + 1;
  }
  for (const TextSpan& value : values) AddValue(value, store_.Text(value), related, attributes);
}

}  // namespace quorvel
