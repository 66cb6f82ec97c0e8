// Turns one (possibly merged) line of a Part 21 file into one line of the HTML document:
// anchor, links, section keywords and the styling of names and values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "converter/markedtext.h"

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

  // Appends the next physical line to a line being merged: a continuation that starts with a
  // capital letter and has a "(" gets a line break and its entity name in entity style.
  static void AppendContinuation(MarkedText& line, const std::string& next);

  // Removes comments from a merged line; inserted markup inside a comment goes with it.
  static void RemoveCommentsMarked(MarkedText& line);

  // Every #n of the text becomes a link to the anchor of instance n.
  void Verlinken(MarkedText& strZeile);

  // Appends the names and values of a record body with their styles to out. Polls abort after
  // every token and calls yield every few thousand tokens.
  void ZeileZerlegen(const MarkedText& strInput, bool styles, MarkedText& out);

  // Steps after merging: spaces, anchor, links, keywords, styling and indentation. Appends the
  // finished HTML line (without its line end) to html. atRecordStart is read and updated.
  void ConvertLine(MarkedText& line, const LineOptions& options, bool& atRecordStart,
                   std::string& html);

  const bool* abortRequested = nullptr;
  std::function<void()> yield;  // lets the user interface in during a very long line

 private:
  MarkedText work_, body_, styled_, final_;
};

}  // namespace quorvel
