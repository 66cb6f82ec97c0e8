#include "converter/htmlline.h"

#include <string_view>

#include "part21/recordtext.h"

namespace quorvel {

namespace {

constexpr std::size_t npos = MarkedText::npos;
constexpr std::uint32_t kTokensPerYield = 4096;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Next position of a text byte at or after from; remembers the last answer so that a scan over
// a line only ever moves forward.
template <typename Find>
struct NextText {
  Find find;
  std::size_t at = 0;
  bool valid = false;
  std::size_t From(std::size_t from) {
    if (!valid || (at != npos && at < from)) {
      at = find(from);
      valid = true;
    }
    return at;
  }
};
template <typename Find>
NextText<Find> MakeNext(Find f) {
  return NextText<Find>{f};
}

const char* ValueClass(const std::string& chars, std::size_t pos, std::size_t end) {
  while (pos < end && chars[pos] == ' ') ++pos;
  if (pos >= end) return "misc";
  const char c = chars[pos];
  if (IsDigit(c) || c == '-') return "numeric";
  if (c == '\'') return "string";
  if (c == '.') return pos + 1 < end && IsDigit(chars[pos + 1]) ? "numeric" : "defined";
  return "misc";
}

}  // namespace

void HtmlLineConverter::AppendContinuation(MarkedText& line, const std::string& next) {
  const std::size_t open = next.find('(');
  if (!next.empty() && IsCapital(next[0]) && open != std::string::npos) {
    line.AppendMarkup(kMergeOpen);
    line.AppendText(std::string_view(next).substr(0, open));
    line.AppendMarkup(kFontClose);
    line.AppendText(std::string_view(next).substr(open));
  } else {
    line.AppendText(next);
  }
}

void HtmlLineConverter::RemoveCommentsMarked(MarkedText& line) {
  if (line.chars.find("/*") == std::string::npos) return;
  // Inserted markup never holds or forms a comment delimiter, so the same cuts fall on a copy
  // that keeps only the slashes and stars of the text and a letter per kind elsewhere.
  std::string shadow(line.Size(), 'T');
  for (std::size_t i = 0; i < line.Size(); ++i) {
    const char c = line.chars[i];
    if (line.kinds[i] != MarkedText::kText)
      shadow[i] = 'M';
    else if (c == '/' || c == '*')
      shadow[i] = c;
  }
  RemoveComments(line.chars);
  RemoveComments(shadow);
  for (std::size_t i = 0; i < shadow.size(); ++i)
    line.kinds[i] = shadow[i] == 'M' ? MarkedText::kMarkup : MarkedText::kText;
  line.kinds.resize(shadow.size());
}

void HtmlLineConverter::Verlinken(MarkedText& strZeile) {
  const MarkedText& in = strZeile;
  MarkedText& done = work_;
  done.Clear();
  const std::size_t n = in.Size();
  auto nextHash = MakeNext([&](std::size_t f) { return in.FindText('#', f); });
  auto nextDelim = MakeNext([&](std::size_t f) { return in.FindTextEither(',', ')', f); });
  std::size_t pos = 0;
  for (std::size_t p; (p = nextHash.From(pos)) != npos;) {
    done.AppendRange(in, pos, p - pos);
    std::size_t d = nextDelim.From(p + 1);
    if (d == npos) {
      // No delimiter: the last character of the line (normally ";") ends the reference.
      if (n - p == 1) {  // a lone "#" at the very end links nothing
        done.AppendRange(in, p, 1);
        pos = n;
        break;
      }
      d = n - 1;
    }
    // Blanks around the instance name belong to the text shown, not to the link target.
    done.AppendMarkup("<A HREF='#");
    done.AppendAttribute(in.TrimmedText(p, d - p));
    done.AppendMarkup("'>");
    done.AppendRange(in, p, d - p);
    done.AppendMarkup("</A>");
    pos = d;
  }
  done.AppendRange(in, pos, n - pos);
  strZeile.Swap(done);
}

void HtmlLineConverter::ZeileZerlegen(const MarkedText& s, bool styles, MarkedText& out) {
  const std::size_t n = s.Size();
  auto nextOpen = MakeNext([&](std::size_t f) { return s.FindText('(', f); });
  auto nextDelim = MakeNext([&](std::size_t f) { return s.FindTextEither(',', ')', f); });
  std::size_t pos = 0;
  std::uint32_t tokens = 0;
  while (n - pos >= 2) {
    if (++tokens % kTokensPerYield == 0 && yield) yield();
    const char c = s.chars[pos];
    if ((c == '(' || c == ',' || c == ')') && s.IsText(pos)) {
      out.AppendRange(s, pos, 1);
      ++pos;
    } else {
      const std::size_t o = nextOpen.From(pos);
      const std::size_t m = nextDelim.From(pos);
      if (o != npos && (m == npos || o < m)) {
        if (IsCapital(c) || c == ' ') {
          out.AppendMarkup("<FONT CLASS='entity'>");
          out.AppendRange(s, pos, o - pos);
          out.AppendMarkup(kFontClose);
          out.AppendRange(s, o, 1);
        } else {
          out.AppendRange(s, pos, o + 1 - pos);
        }
        pos = o + 1;
      } else {
        const std::size_t valueEnd = m == npos ? n : m;
        const std::size_t next = m == npos ? n : m + 1;
        if (!styles) {
          out.AppendRange(s, pos, next - pos);
        } else {
          out.AppendMarkup("<FONT CLASS='");
          out.AppendMarkup(ValueClass(s.chars, pos, valueEnd));
          out.AppendMarkup("'>");
          out.AppendRange(s, pos, valueEnd - pos);
          out.AppendMarkup(kFontClose);
          out.AppendRange(s, valueEnd, next - valueEnd);
        }
        pos = next;
      }
    }
    if (abortRequested && *abortRequested) break;
  }
  out.AppendRange(s, pos, n - pos);
}

void HtmlLineConverter::ConvertLine(MarkedText& line, const LineOptions& options,
                                    bool& atRecordStart, std::string& html) {
  if (!options.keepSpaces) {
    // Only the file's spaces go; the markup of merged lines stays as inserted.
    std::size_t w = 0;
    for (std::size_t r = 0; r < line.Size(); ++r) {
      if (line.chars[r] == ' ' && line.kinds[r] == MarkedText::kText) continue;
      line.chars[w] = line.chars[r];
      line.kinds[w] = line.kinds[r];
      ++w;
    }
    line.chars.resize(w);
    line.kinds.resize(w);
  }
  if (!line.Empty() && line.chars[0] == '#' && line.kinds.find(MarkedText::kMarkup) != npos) {
    // A record that begins on this line reads as one line: the inserted breaks go.
    work_.Clear();
    for (std::size_t i = 0; i < line.Size();) {
      if (line.kinds[i] == MarkedText::kMarkup && line.chars.compare(i, 4, "<BR>") == 0 &&
          line.kinds.compare(i, 4, std::string(4, MarkedText::kMarkup)) == 0) {
        i += 4;
        continue;
      }
      work_.AppendRange(line, i, 1);
      ++i;
    }
    line.Swap(work_);
  }

  MarkedText& out = final_;
  out.Clear();
  body_.Clear();
  const std::size_t eq = line.FindText('=');
  if (eq != npos) {
    out.AppendMarkup("<A NAME='");
    out.AppendAttribute(line.TrimmedText(0, eq));
    out.AppendMarkup("'>");
    out.AppendRange(line, 0, eq + 1);
    body_.AppendRange(line, eq + 1, line.Size() - eq - 1);
  } else {
    body_.Swap(line);
  }

  Verlinken(body_);

  const std::string& b = body_.chars;
  if (b.find("ISO-10303-21") != std::string::npos || b == "HEADER;" || b == "DATA;" ||
      b == "ENDSEC;") {
    styled_.Clear();
    styled_.AppendMarkup("<FONT CLASS='entity'>");
    styled_.AppendRange(body_, 0, body_.Size());
    styled_.AppendMarkup(kFontClose);
    body_.Swap(styled_);
  }
  if (body_.TextContainsAnyOf("(),*")) {
    ZeileZerlegen(body_, options.styles, out);
  } else {
    out.AppendRange(body_, 0, body_.Size());
  }

  const std::string& c = out.chars;
  if (!c.empty() && (c[0] == '/' || c[0] == '*')) atRecordStart = false;
  if (!atRecordStart) html += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  AppendHtml(html, out);
  html += "<BR>";
  atRecordStart = c.find(';') != std::string::npos ||
                  (c.size() >= 4 && c.compare(c.size() - 4, 4, "***/") == 0) || c.empty() ||
                  c[0] == ' ';
}

}  // namespace quorvel
