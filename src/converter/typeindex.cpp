/*
 * Collects the "#n =" records of a file by their entity type and writes them as an HTML table of
 * links. AnchoredRecords takes the file line by line and hands each finished record to onRecord;
 * AddRecord, which takes the same two arguments, groups the instance under its type. AppendHtml
 * then sorts the groups and writes them. Finish has to follow the last line, or a record without
 * its ";" is lost.
 */
#include "converter/typeindex.h"

#include <algorithm>

#include "converter/markedtext.h"
#include "part21/recordtext.h"

namespace quorvel {

namespace {

void AppendLinks(std::string& out, const std::vector<std::string>& names, std::size_t from,
                 std::size_t to, const PageMap* pages) {
  for (std::size_t i = from; i < to; ++i) {
    out += "<A HREF='";
    if (pages) out += pages->FileFor(names[i]);
    out += '#';
    out += EscapedHtml(names[i], true);
    out += "'>";
    out += EscapedHtml(names[i], false);
    out += "</A>";
    out += i + 1 < to ? " " : "\r\n";
  }
}

}  // namespace

// PassPiece sees each line exactly once, inside a record or not, because the scanner carries an
// open string or comment over to the next line. At most one record begins per line, and its body
// keeps whatever follows the ";" there.
void AnchoredRecords::AddLine(std::string_view line) {
  if (!inRecord_ && scan_.Plain()) {
    // The same start the conversion gives an anchor: the text before the line's first "=".
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && StartsRecord(line.substr(start))) {
      const std::size_t eq = line.find('=', start);
      instance_.assign(TrimBlanks(line.substr(start, eq - start)));
      body_.clear();
      inRecord_ = true;
      body_.append(line.substr(eq + 1));
      if (scan_.PassPiece(line, true)) EndRecord();
      return;
    }
  }
  if (inRecord_) body_.append(line);
  if (scan_.PassPiece(line, true) && inRecord_) EndRecord();
}

void AnchoredRecords::Finish() {
  if (inRecord_) EndRecord();
}

void AnchoredRecords::EndRecord() {
  inRecord_ = false;
  // Both arguments view buffers that the next record reuses, so a receiver must copy what it
  // keeps.
  if (onRecord) onRecord(instance_, body_);
  body_.clear();
}

void TypeIndex::AddRecord(std::string_view instance, std::string_view body) {
  std::string type = TypeOfBody(std::string(body));
  if (type.empty()) return;
  // The map holds positions in types_, not pointers, so they stay right when the vector grows.
  auto [it, added] = byName_.try_emplace(type, types_.size());
  if (added) types_.push_back(Type{std::move(type), {}});
  types_[it->second].instances.emplace_back(instance);
  ++instances_;
}

std::string TypeIndex::TypeOfBody(std::string body) {
  // Comments go first, since the plain search below would take a "(" inside one for the start of
  // the parameters.
  RemoveComments(body);
  const std::string_view b = TrimBlanks(body);
  if (b.empty()) return {};
  if (b[0] != '(') {
    const std::size_t open = b.find('(');
    return open == std::string_view::npos ? std::string()
                                          : std::string(TrimBlanks(b.substr(0, open)));
  }
  // A complex instance: the names that open a list at the outer level, joined by ",".
  std::string names;
  // For "(A(1)B(2,(3)))" a "(" met at depth 1 ends a name: A, then B. The inner "(3)" opens at
  // depth 2 and adds nothing, and the result is "A,B".
  TextScanner scan;
  int depth = 0;
  std::size_t pieceStart = 1;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const char c = b[i];
    if (scan.Step(c) != TextScanner::Where::Text) continue;
    if (c == '(') {
      if (depth == 1) {
        const std::string_view name = TrimBlanks(b.substr(pieceStart, i - pieceStart));
        if (!name.empty()) {
          if (!names.empty()) names += ',';
          names.append(name);
        }
      }
      ++depth;
    } else if (c == ')') {
      if (--depth == 1) pieceStart = i + 1;
      if (depth <= 0) break;
    }
  }
  return names;
}

// The pointers lead into types_ and hold until AddRecord adds a type. Names are unique there, so
// the order is the same on every run.
std::vector<const TypeIndex::Type*> TypeIndex::ByCount() const {
  std::vector<const Type*> sorted;
  sorted.reserve(types_.size());
  for (const Type& t : types_) sorted.push_back(&t);
  std::sort(sorted.begin(), sorted.end(), [](const Type* a, const Type* b) {
    if (a->instances.size() != b->instances.size())
      return a->instances.size() > b->instances.size();
    return a->name < b->name;
  });
  return sorted;
}

void TypeIndex::AppendHtml(std::string& out, const PageMap* pages) const {
  out += "<TABLE CLASS='types'>\r\n<TR><TH>Entity type</TH><TH>Instances</TH></TR>\r\n";
  for (const Type* t : ByCount()) {
    const std::vector<std::string>& names = t->instances;
    out += "<TR><TD><DETAILS><SUMMARY>" + EscapedHtml(t->name, false) + "</SUMMARY>\r\n";
    if (names.size() <= kPageSize) {
      AppendLinks(out, names, 0, names.size(), pages);
    } else {
      // 2500 instances give the ranges 0-1000, 1000-2000 and 2000-2500, "to" being exclusive. A
      // summary shows the first and last name in file order, which need not be the lowest and
      // highest number.
      for (std::size_t from = 0; from < names.size(); from += kPageSize) {
        const std::size_t to = std::min(names.size(), from + kPageSize);
        out += "<DETAILS><SUMMARY>" + EscapedHtml(names[from], false) + " - " +
               EscapedHtml(names[to - 1], false) + "</SUMMARY>\r\n";
        AppendLinks(out, names, from, to, pages);
        out += "</DETAILS>\r\n";
      }
    }
    out += "</DETAILS></TD><TD>" + std::to_string(names.size()) + "</TD></TR>\r\n";
  }
  out += "</TABLE>\r\n";
}

}  // namespace quorvel
