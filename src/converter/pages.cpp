/*
 * Assigns the anchored records of a file to numbered pages and answers which page, path or link
 * belongs to an instance. RecordStarts reports the lines that begin a record, and their names go
 * to AddRecord in file order, because a record's page follows from how many came before it. Finish
 * then sorts the numbered names; lookups by number use a binary search and are valid after that.
 * The links that leave a page depend on current, which must name the page being written.
 */
#include "converter/pages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <charconv>

#include "converter/backlinks.h"
#include "converter/markedtext.h"
#include "part21/recordtext.h"

namespace quorvel {

namespace fs = std::filesystem;

namespace {

// The number of a name written "#digits" the way the number prints, else -1: "#007" is a name
// of its own, not "#7".
std::int64_t CanonicalNumber(std::string_view name) {
  const std::int64_t n = BackLinks::InstanceNumber(name);
  // The sign is tested first, so substr(1) is taken of a name accepted as a number. Comparing with
  // the printed number then turns away leading zeros, and such a name is kept by its text instead.
  if (n < 0 || TrimBlanks(name).substr(1) != std::to_string(n)) return -1;
  return n;
}

std::string Encoded(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: a blank, 0x20,
      // becomes %20. The unsigned copy keeps bytes above 127 from giving a negative index.
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::uint64_t ParsePageSize(std::string_view text) {
  text = TrimBlanks(text);
  std::uint64_t n = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  const auto [at, error] = std::from_chars(text.data(), end, n);
  // The number must use up the text: "12a" stops before the "a" and gives 0, as does a value too
  // large for 64 bits. A typed "0" also gives 0, so callers need a single test for a wrong size.
  return error == std::errc() && at == end ? n : 0;
}

bool RecordStarts::Line(std::string_view line, std::string& instance) {
  bool starts = false;
  // The scanner's state is read here as it stands at the line's start, before PassPiece below
  // moves it past the line.
  if (!inRecord_ && scan_.Plain()) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && StartsRecord(line.substr(start))) {
      instance.assign(TrimBlanks(line.substr(start, line.find('=', start) - start)));
      inRecord_ = starts = true;
    }
  }
  // The line is passed to the scanner whether or not it starts a record, since strings and
  // comments can run on into the next one. This comes after inRecord_ is set, so a record that
  // ends on its first line is closed again at once.
  if (scan_.PassPiece(line, true)) inRecord_ = false;
  return starts;
}

PageMap::PageMap(const std::string& target, std::uint64_t perPage)
    : perPage_(std::max<std::uint64_t>(perPage, 1)) {
  const fs::path path(target);
  folder_ = path.has_parent_path() ? path.parent_path().string() : std::string();
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  // "out.htm" splits into "out" and ".htm", and "a.b.htm" into "a.b" and ".htm". A name without a
  // dot, or with its last dot in front, is all stem and has an empty ending.
  stem_ = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  ending_ = name.substr(stem_.size());
  hrefStem_ = Encoded(stem_);
  hrefEnding_ = Encoded(ending_);
  indexHref_ = Encoded(name);
}

void PageMap::AddRecord(std::string_view instance) {
  // With 3 records per page, records_ is 0, 1 and 2 for page 1, and 3 opens page 2.
  const std::uint64_t page = records_ / perPage_ + 1;
  // bounds_ holds two names per page, first and last. A page's first record fills both, so a page
  // of one record is complete, and later records replace the second.
  if (records_ % perPage_ == 0) {
    bounds_.emplace_back(instance);
    bounds_.emplace_back(instance);
  } else {
    bounds_.back().assign(instance);
  }
  ++records_;
  const std::int64_t n = CanonicalNumber(instance);
  if (n >= 0)
    numbered_.push_back({static_cast<std::uint64_t>(n), page});
  else
    named_.try_emplace(std::string(instance), page);  // the first record of a name keeps it
}

void PageMap::Finish() {
  // By number, and of one number the first page first: a link goes to the first record of it.
  std::stable_sort(numbered_.begin(), numbered_.end(),
                   [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  // If #5 is on page 1 and again on page 2, the sorted entries are (5, 1) and (5, 2), and the
  // second is dropped. unique needs equal numbers side by side, hence the sort before it.
  numbered_.erase(std::unique(numbered_.begin(), numbered_.end(),
                              [](const Numbered& a, const Numbered& b) {
                                return a.number == b.number;
                              }),
                  numbered_.end());
  // Reserve may have made room for far more entries than there are records.
  numbered_.shrink_to_fit();
}

std::uint64_t PageMap::PageOfNumber(std::uint64_t number) const {
  const auto at = std::lower_bound(
      numbered_.begin(), numbered_.end(), number,
      [](const Numbered& a, std::uint64_t n) { return a.number < n; });
  return at != numbered_.end() && at->number == number ? at->page : 0;
}

std::uint64_t PageMap::PageOf(std::string_view instance) const {
  // The name is classified as in AddRecord, so it is looked up in the table where it was put.
  const std::int64_t n = CanonicalNumber(instance);
  if (n >= 0) return PageOfNumber(static_cast<std::uint64_t>(n));
  const auto at = named_.find(std::string(instance));
  return at == named_.end() ? 0 : at->second;
}

std::string PageMap::PathOf(std::uint64_t k) const {
  // The plain name is used for the file system, while HrefOf uses the encoded one: for "a b.htm",
  // page 2 is the file "a b-2.htm" and the link "a%20b-2.htm".
  const std::string name = k == 0 ? stem_ + ending_ : stem_ + "-" + std::to_string(k) + ending_;
  return folder_.empty() ? name : (fs::path(folder_) / name).string();
}

std::string PageMap::HrefOf(std::uint64_t k) const {
  return k == 0 ? indexHref_ : hrefStem_ + "-" + std::to_string(k) + hrefEnding_;
}

std::string PageMap::FileFor(std::string_view instance) const {
  const std::uint64_t page = PageOf(instance);
  return page == 0 || page == current ? std::string() : HrefOf(page);
}

std::string PageMap::FileForNumber(std::uint64_t number) const {
  const std::uint64_t page = PageOfNumber(number);
  return page == 0 || page == current ? std::string() : HrefOf(page);
}

void PageMap::AppendPageList(std::string& out) const {
  out += "<B>Pages of " + std::to_string(perPage_) + " instances</B><BR>\r\n";
  if (PageCount() == 0) out += "<I>No instances</I><BR>\r\n";
  for (std::uint64_t k = 1; k <= PageCount(); ++k) {
    const std::string href = HrefOf(k);
    // The instance names come from the file, so they are escaped for the quoted attribute and
    // again for the visible text. The href needs no escaping, as its encoding leaves no
    // apostrophe.
    out += "<A HREF='" + href + "'>Page " + std::to_string(k) + "</A>: <A HREF='" + href + "#" +
           EscapedHtml(FirstOf(k), true) + "'>" + EscapedHtml(FirstOf(k), false) + "</A> - <A HREF='" +
           href + "#" + EscapedHtml(LastOf(k), true) + "'>" + EscapedHtml(LastOf(k), false) +
           "</A><BR>\r\n";
  }
}

void PageMap::AppendNavigation(std::uint64_t k, std::string& out) const {
  out += "<A HREF='" + indexHref_ + "'>Index</A> | Page " + std::to_string(k) + " of " +
         std::to_string(PageCount());
  if (k > 1) out += " | <A HREF='" + HrefOf(k - 1) + "'>Previous</A>";
  if (k < PageCount()) out += " | <A HREF='" + HrefOf(k + 1) + "'>Next</A>";
  out += "<BR>\r\n";
}

std::vector<std::string> PageMap::StalePages() const {
  std::vector<std::string> stale;
  // The loop has no upper bound and ends at the first number without a regular file. With 3 pages
  // now and files 4, 5 and 7 present, it returns 4 and 5.
  for (std::uint64_t k = PageCount() + 1;; ++k) {
    std::error_code ec;
    const std::string path = PathOf(k);
    // symlink_status does not follow a link, so a symbolic link ends the list too. The error code
    // form reports a failed query as a status that is not a regular file, instead of throwing.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) break;
    stale.push_back(path);
  }
  return stale;
}

}  // namespace quorvel
