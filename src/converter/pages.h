// A document in pages: NAME.htm becomes an index page (the file's header, the type index, a
// link to every page with its first and last instance) and NAME-1.htm, NAME-2.htm, ... hold
// the records that get an anchor, a fixed number each, in file order; the lines between
// records stay on the page of the record before them. The pages are known before the first
// line is written: the pass ahead finds every record's page, so that a reference links to the
// page of its target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "part21/textscan.h"

namespace quorvel {

// The number of instances per page as typed: a whole number of at least 1 (blanks around it
// allowed), else 0.
std::uint64_t ParsePageSize(std::string_view text);
inline constexpr std::uint64_t kDefaultPageSize = 50000;
// A file larger than this is proposed to be written in pages.
inline constexpr std::int64_t kPagesProposedAbove = 50LL * 1024 * 1024;

// Which lines begin a record that gets an anchor: a line that starts, in the text and outside
// a record, with "#n =" (the rule of AnchoredRecords). The pass ahead and the conversion feed
// every line of the file to one of these each and so agree on every record's page.
class RecordStarts {
 public:
  // Feeds the next physical line (without its line end); true when it begins an anchored
  // record, whose name (the text before its "=") is then in instance.
  bool Line(std::string_view line, std::string& instance);

 private:
  TextScanner scan_;
  bool inRecord_ = false;
};

// The page names and the page of every instance.
class PageMap {
 public:
  // target: the index page's path; its name without the ending, "-k" and the ending name the
  // pages beside it ("out.htm": "out-1.htm", ...).
  PageMap(const std::string& target, std::uint64_t perPage);

  // Room for at most this many records (the file's lines bound them), so that the table does
  // not pass through twice its size while it grows.
  void Reserve(std::uint64_t records) { numbered_.reserve(records); }
  // Each anchored record, in file order (as RecordStarts finds them).
  void AddRecord(std::string_view instance);
  void Finish();

  std::uint64_t PerPage() const { return perPage_; }
  std::uint64_t PageCount() const { return (records_ + perPage_ - 1) / perPage_; }
  std::uint64_t RecordCount() const { return records_; }
  // The page (from 1) of the first record of that name, 0 when no record has it.
  std::uint64_t PageOf(std::string_view instance) const;
  std::uint64_t PageOfNumber(std::uint64_t number) const;
  // The first and the last instance name of page k.
  const std::string& FirstOf(std::uint64_t k) const { return bounds_[2 * (k - 1)]; }
  const std::string& LastOf(std::uint64_t k) const { return bounds_[2 * (k - 1) + 1]; }

  // The path of page k (0: the index page).
  std::string PathOf(std::uint64_t k) const;
  // Page k's name as a link target (0: the index page), its bytes outside letters, digits and
  // "-._~" written as %XX, so that no name reads as markup or as part of a URL.
  std::string HrefOf(std::uint64_t k) const;
  // What a link to the anchor of instance puts before its "#": nothing when the instance is on
  // the page being written (current) or on none, else the name of its page.
  std::string FileFor(std::string_view instance) const;
  std::string FileForNumber(std::uint64_t number) const;

  std::uint64_t current = 0;  // the page being written, 0 for the index page

  // The index page's list of the pages: a link to each with its first and last instance.
  void AppendPageList(std::string& out) const;
  // The line at the top of page k: the index, the page's place, the pages before and after.
  void AppendNavigation(std::uint64_t k, std::string& out) const;

  // The pages of an earlier, longer set beside the target (page count + 1, + 2, ... up to the
  // first gap), which the new set leaves stale.
  std::vector<std::string> StalePages() const;

 private:
  struct Numbered {
    std::uint64_t number;
    std::uint64_t page;
  };
  std::uint64_t perPage_;
  std::uint64_t records_ = 0;
  std::string folder_, stem_, ending_, hrefStem_, hrefEnding_, indexHref_;
  // Names of the form "#digits" by number (16 bytes each); any other name by its text.
  std::vector<Numbered> numbered_;
  std::unordered_map<std::string, std::uint64_t> named_;
  std::vector<std::string> bounds_;
};

}  // namespace quorvel
