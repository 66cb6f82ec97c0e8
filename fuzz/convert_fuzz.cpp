// Parvane's conversion of outside input: the first byte chooses the options (merge split lines,
// remove comments, keep spaces, styles, the answer to the merge question, the type index and the
// back-references), the rest is the
// Part 21 file. A conversion either writes a complete document whose only markup is the
// converter's own, or is refused with nothing left behind; the input is never changed.
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/parvane.h"
#include "fuzzcheck.h"
#include "support/fakeplatform.h"

using namespace quorvel;

namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

// The document body: every "<" opens one of the converter's tags, every "&" an entity, every
// attribute value is closed and holds nothing that could end it early, every line ends "<BR>"
// (or, in the type index, another of the converter's tags).
bool OnlyOwnMarkup(std::string_view body, bool typeIndex) {
  static constexpr std::string_view kTags[] = {
      "<BR>",  "</A>",  "</FONT>", "</SPAN>", "<I>",       "</I>",        "<TABLE CLASS='types'>",
      "</TABLE>", "<TR>", "</TR>", "<TH>",  "</TH>",     "<TD>",        "</TD>",
      "<DETAILS>", "</DETAILS>", "<SUMMARY>", "</SUMMARY>"};
  static constexpr std::string_view kValued[] = {"<A NAME='", "<A HREF='", "<FONT CLASS='",
                                                 "<SPAN TITLE=\""};
  static constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&nbsp;", "&quot;"};
  static constexpr std::string_view kIndexLineEnds[] = {
      "<TABLE CLASS='types'>", "</A>", "</SUMMARY>", "</DETAILS>", "</TR>", "</TABLE>"};
  static constexpr std::string_view kClasses[] = {"entity", "string", "numeric", "defined", "misc"};
  std::size_t i = 0;
  while (i < body.size()) {
    const char c = body[i];
    if (c == '>') return false;  // apostrophes are plain text outside attribute values
    if (c == '&') {
      bool known = false;
      for (std::string_view e : kEntities) known = known || StartsWith(body, i, e);
      if (!known && StartsWith(body, i, "&#")) {  // a character by its number
        std::size_t k = i + 2;
        while (k < body.size() && body[k] >= '0' && body[k] <= '9') ++k;
        known = k > i + 2 && k < body.size() && body[k] == ';';
      }
      if (!known) return false;
      ++i;
      continue;
    }
    if (c == '\r') {
      bool ends = i >= 4 && body.substr(i - 4, 4) == "<BR>";
      for (std::string_view e : kIndexLineEnds)
        ends = ends || (typeIndex && i >= e.size() && body.substr(i - e.size(), e.size()) == e);
      if (!ends || !StartsWith(body, i, "\r\n")) return false;
      i += 2;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    bool matched = false;
    for (std::string_view tag : kTags)
      if (!matched && StartsWith(body, i, tag)) i += tag.size(), matched = true;
    for (std::string_view tag : kValued) {
      if (matched || !StartsWith(body, i, tag)) continue;
      const std::size_t start = i + tag.size();
      const char quote = tag.back();
      const std::size_t end = body.find(quote == '"' ? "\">" : "'>", start);
      if (end == std::string_view::npos) return false;
      const std::string_view value = body.substr(start, end - start);
      if (value.find_first_of(quote == '"' ? "<>\"\r\n" : "<>'\r\n") != std::string_view::npos)
        return false;
      if (tag == "<FONT CLASS='") {
        bool known = false;
        for (std::string_view k : kClasses) known = known || value == k;
        if (!known) return false;
      }
      i = end + 2;
      matched = true;
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const testing::TempDir& dir = fuzz::Scratch();
  const std::string path = dir.Write("input.stp", input);
  const std::string target = dir.path() + "/out.htm";

  testing::FakePlatform platform;
  platform.cacheDirectory = dir.path() + "/cache";
  platform.msgAnswers = {(options & 16) ? MsgResult::Yes : MsgResult::No};
  Parvane parvane(platform);
  parvane.state.ProgramDir = dir.path();  // default.css is written here on the first run
  parvane.chkLineFeed_Click(options & 1);
  parvane.window.controls["chkComments"].checked = options & 2;
  parvane.window.controls["chkSpaces"].checked = options & 4;
  parvane.window.controls["chkStyles"].checked = options & 8;
  parvane.window.controls["chkTypeIndex"].checked = options & 32;
  parvane.window.controls["chkBackLinks"].checked = options & 64;

  const bool loaded = parvane.OpenFileForConversion(path);
  FUZZ_CHECK(loaded == (parvane.window.panels["Status"] == "Ready for conversion..."),
             "the status says whether a file is loaded");
  if (!loaded) {
    FUZZ_CHECK(parvane.state.StepFile.empty(), "a refused file is not kept");
    return 0;
  }
  parvane.state.HtmlTarget = target;
  const ConversionResult result = parvane.ConvertToHtml();
  FUZZ_CHECK(dir.Read(path) == input, "the input is never changed");
  const std::string listing = fuzz::Listing(dir.path());
  FUZZ_CHECK(listing.find(".part") == std::string::npos, "no unfinished document is left");
  if (result != ConversionResult::Done) {
    FUZZ_CHECK(!dir.Exists(target), "a failed conversion leaves no document");
    return 0;
  }
  const std::string html = dir.Read(target);
  FUZZ_CHECK(
      html.ends_with("-= HTML output created by Parvane =-</FONT>\r\n</BODY>\r\n</HTML>\r\n"),
      "the document is complete");
  const std::size_t body = html.find("<BODY>\r\n");
  const std::size_t footer = html.rfind("<HR NOSHADE");
  FUZZ_CHECK(body != std::string::npos && footer != std::string::npos && body + 8 <= footer,
             "the document has its frame");
  FUZZ_CHECK(OnlyOwnMarkup(std::string_view(html).substr(body + 8, footer - body - 8),
                           (options & 32) != 0),
             "text from the file never becomes markup");
  return 0;
}
