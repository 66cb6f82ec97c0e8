// Turns one (possibly merged) line of a Part 21 file into one line of the HTML document:
// anchor, links, section keywords and the styling of names and values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "converter/markedtext.h"
#include "converter/pages.h"
#include "part21/textscan.h"

namespace quorvel {

struct LineOptions {
  bool keepSpaces = true;
  bool styles = false;
};

class HtmlLineConverter {
 public:
  // Markup the merging of split lines puts around the entity name of a continuation line.
  static constexpr const char* kMergeOpen = "<BR><FONT CLASS='entity'>";
  static constexpr const char* kFontClose = "</FONT>";

  // Appends the next physical line to a line being merged: a continuation that starts in the
  // text (not inside a string or comment, as at tells) with a capital letter and has a "("
  // outside strings gets a line break and its entity name in entity style.
  static void AppendContinuation(MarkedText& line, std::string_view next, const TextScanner& at);

  // Follows the file's text of a line from where it stands at the line's start (at) and marks
  // the characters inside strings as such (kString), so that nothing in a string counts as a
  // delimiter, reference or blank; with removeComments the comments outside strings go, and
  // inserted markup inside a comment goes with it.
  static void MarkStrings(MarkedText& line, TextScanner at, bool removeComments);

  // Whether the line holds a ";" outside strings, where merging stops (one inside a comment
  // too: a comment line that holds one is not joined to the record after it); scan stands
  // after the line afterwards.
  static bool EndsRecord(TextScanner& scan, std::string_view line);

  // Every #n of the text becomes a link to the anchor of instance n.
  void Verlinken(MarkedText& strZeile);

  // Appends the names and values of a record body with their styles to out. Polls abort after
  // every token and calls yield every few thousand tokens.
  void ZeileZerlegen(const MarkedText& strInput, bool styles, MarkedText& out);

  // Puts every string of text that holds an escape (or a doubled apostrophe) into a SPAN whose
  // title is the string's decoded text, so that a browser shows its letters on hovering; the
  // file's text stays as it is. Text without such a string is left untouched.
  static void AddStringTitles(MarkedText& text, MarkedText& scratch);

  // Steps after merging and marking: spaces, anchor, links, keywords, styling and indentation.
  // Appends the finished HTML line (without its line end) to html, a long line piece by piece
  // with flush called after each, so that the memory it takes follows the piece, not the line.
  // atRecordStart is read and updated.
  void ConvertLine(MarkedText& line, const LineOptions& options, bool& atRecordStart,
                   std::string& html);

  const bool* abortRequested = nullptr;
  std::function<void()> yield;  // lets the user interface in during a very long line
  std::function<void()> flush;  // may write out what html holds so far
  const PageMap* pages = nullptr;  // set for a document in pages: links name the target's page

  // A long body is linked and styled in pieces of about this many characters, each ending
  // after a "," outside strings (where neither a link nor a value runs on).
  static constexpr std::size_t kPieceLength = std::size_t{1} << 16;

 private:
  MarkedText work_, body_, styled_, final_;
};

}  // namespace quorvel
