#include "converter/htmlline.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "part21/recordtext.h"
#include "part21/stringdecode.h"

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

// Bytes of kString for each bit of an eight-bit mask, lowest bit first.
struct StringKindRows {
  std::uint64_t rows[256];
  constexpr StringKindRows() : rows() {
    for (unsigned m = 0; m < 256; ++m)
      for (unsigned b = 0; b < 8; ++b)
        if (m & (1u << b)) rows[m] |= std::uint64_t{MarkedText::kString} << (8 * b);
  }
};
constexpr StringKindRows kStringKindRows;

// Sets kinds[k] to kString for every character of text[0, n) inside a string, its apostrophes
// included, for a text that starts outside strings and holds no comment and no backslash (the
// other kinds are kText). Sixteen characters at a time: the string mask of a chunk from its
// apostrophes, written out as bytes eight at a time.
void MarkStringRuns(const char* text, std::size_t n, char* kinds) {
  std::uint32_t inside = 0;
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16) {
#if defined(__SSE2__)
    const auto quotes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k)), _mm_set1_epi8('\''))));
#else
    std::uint32_t quotes = 0;
    for (std::size_t b = 0; b < 16; ++b) quotes |= std::uint32_t{text[k + b] == '\''} << b;
#endif
    if (quotes == 0 && inside == 0) continue;
    const std::uint32_t open = InsideStrings16(quotes) ^ inside;
    const std::uint32_t strings = open | quotes;
    inside = (open & 0x8000) ? 0xFFFF : 0;
    if constexpr (std::endian::native == std::endian::little) {
      const std::uint64_t low = kStringKindRows.rows[strings & 0xFF];
      const std::uint64_t high = kStringKindRows.rows[(strings >> 8) & 0xFF];
      std::memcpy(kinds + k, &low, 8);
      std::memcpy(kinds + k + 8, &high, 8);
    } else {
      for (std::size_t b = 0; b < 16; ++b)
        if (strings & (1u << b)) kinds[k + b] = MarkedText::kString;
    }
  }
  bool inString = inside != 0;
  for (; k < n; ++k) {
    const bool quote = text[k] == '\'';
    if (quote || inString) kinds[k] = MarkedText::kString;
    if (quote) inString = !inString;
  }
}

}  // namespace

void HtmlLineConverter::AppendContinuation(MarkedText& line, std::string_view next,
                                           const TextScanner& at) {
  const std::size_t open = FindOutsideStrings<'('>(next.data(), 0, next.size());
  if (!next.empty() && IsCapital(next[0]) && open < next.size() &&
      at.Now() == TextScanner::Where::Text) {
    line.AppendMarkup(kMergeOpen);
    line.AppendText(next.substr(0, open));
    line.AppendMarkup(kFontClose);
    line.AppendText(next.substr(open));
  } else {
    line.AppendText(next);
  }
}

bool HtmlLineConverter::EndsRecord(TextScanner& scan, std::string_view line) {
  return scan.PassPiece(line, true);
}

void HtmlLineConverter::MarkStrings(MarkedText& line, TextScanner scan, bool removeComments) {
  using Where = TextScanner::Where;
  char* const chars = line.chars.data();
  char* const kinds = line.kinds.data();
  const std::size_t n = line.Size();
  // Most lines start in the text and hold no apostrophe: nothing to mark, and without a "/*"
  // no comment either (inserted markup never stands between a "/" and a "*").
  const bool noComment = scan.Plain() && line.chars.find("/*") == std::string::npos;
  if (noComment && !std::memchr(chars, '\'', n)) return;
  if (noComment && !std::memchr(kinds, MarkedText::kMarkup, n) && !std::memchr(chars, '\\', n)) {
    // The usual line: only the file's text, no comment and no escape, so every apostrophe opens
    // or closes a string, and the strings are marked run by run.
    MarkStringRuns(chars, n, kinds);
    return;
  }
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = chars[i];
    char kind = kinds[i];
    if (kind != MarkedText::kText) {
      // Inserted markup is no part of the file's text; inside a removed comment it goes too.
      if (removeComments && scan.InComment()) continue;
      chars[w] = c;
      kinds[w++] = kind;
      continue;
    }
    const Where before = scan.Now();
    const Where now = scan.Step(c);
    if (now == Where::String) kind = MarkedText::kString;
    if (removeComments && now == Where::Comment) {
      if (before != Where::Comment) {
        // The comment opened at this "*": the "/" before it, the last character of the text
        // kept, goes with it.
        std::size_t j = w;
        while (j > 0 && kinds[j - 1] != MarkedText::kText) --j;
        if (j > 0) {
          std::memmove(chars + j - 1, chars + j, w - j);
          std::memmove(kinds + j - 1, kinds + j, w - j);
          --w;
        }
      }
      continue;
    }
    chars[w] = c;
    kinds[w++] = kind;
  }
  line.chars.resize(w);
  line.kinds.resize(w);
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
    // A comment after the instance name ("#2 /* c */,") is shown after the link, not in it.
    std::size_t e = d;
    for (std::size_t k = p + 1; k + 1 < d; ++k) {
      if (in.chars[k] == '/' && in.chars[k + 1] == '*' && in.IsText(k) && in.IsText(k + 1)) {
        e = k;
        break;
      }
    }
    // Blanks around the instance name belong to the text shown, not to the link target.
    const std::string target = in.TrimmedText(p, e - p);
    if (pages) {
      // In a document in pages, a target on another page is reached through that page's name.
      done.AppendMarkup("<A HREF='");
      done.AppendMarkup(pages->FileFor(target));
      done.AppendMarkup("#");
    } else {
      done.AppendMarkup("<A HREF='#");
    }
    done.AppendAttribute(target);
    done.AppendMarkup("'>");
    done.AppendRange(in, p, e - p);
    done.AppendMarkup("</A>");
    pos = e;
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

void HtmlLineConverter::AddStringTitles(MarkedText& text, MarkedText& scratch) {
  if (!MayHoldStringEscapes(text.chars)) return;
  const std::size_t n = text.Size();
  MarkedText& done = scratch;
  done.Clear();
  bool changed = false;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < n;) {
    if (text.kinds[i] != MarkedText::kString) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && text.kinds[end] == MarkedText::kString) ++end;
    const std::string_view run = std::string_view(text.chars).substr(i, end - i);
    // Only a whole string, from its opening to its closing apostrophe, is decoded.
    if (run.size() >= 2 && run.front() == '\'' && run.back() == '\'' &&
        MayHoldStringEscapes(run)) {
      const std::string decoded = DecodedStrings(run);
      if (decoded != run) {
        done.AppendRange(text, copied, i - copied);
        // The title is the decoded text without the apostrophes, escaped for a quoted attribute:
        // whatever the string holds stays text, and a control character (a line break) is
        // written as its number, so that the HTML line stays one line.
        std::string title = "<SPAN TITLE=\"";
        for (const char c : std::string_view(decoded).substr(1, decoded.size() - 2)) {
          switch (c) {
            case '&': title += "&amp;"; break;
            case '<': title += "&lt;"; break;
            case '>': title += "&gt;"; break;
            case '"': title += "&quot;"; break;
            default:
              if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                title += "&#" + std::to_string(static_cast<int>(c)) + ";";
              else
                title += c;
              break;
          }
        }
        title += "\">";
        done.AppendMarkup(title);
        done.AppendRange(text, i, end - i);
        done.AppendMarkup("</SPAN>");
        copied = end;
        changed = true;
      }
    }
    i = end;
  }
  if (!changed) return;
  done.AppendRange(text, copied, n - copied);
  text.Swap(done);
}

void HtmlLineConverter::ConvertLine(MarkedText& line, const LineOptions& options,
                                    bool& atRecordStart, std::string& html) {
  if (!options.keepSpaces) {
    // Only the file's spaces outside strings go; the markup of merged lines stays as inserted.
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
    std::size_t w = 0;
    for (std::size_t i = 0; i < line.Size();) {
      if (line.kinds[i] == MarkedText::kMarkup && line.chars.compare(i, 4, "<BR>") == 0 &&
          line.kinds.compare(i, 4, std::string(4, MarkedText::kMarkup)) == 0) {
        i += 4;
        continue;
      }
      line.chars[w] = line.chars[i];
      line.kinds[w] = line.kinds[i];
      ++w;
      ++i;
    }
    line.chars.resize(w);
    line.kinds.resize(w);
  }

  const std::size_t n = line.Size();
  MarkedText& out = final_;
  out.Clear();
  const std::size_t eq = line.FindText('=');
  std::size_t bodyStart = 0;
  if (eq != npos) {
    out.AppendMarkup("<A NAME='");
    out.AppendAttribute(line.TrimmedText(0, eq));
    out.AppendMarkup("'>");
    out.AppendRange(line, 0, eq + 1);
    bodyStart = eq + 1;
  }
  const std::string_view b = std::string_view(line.chars).substr(bodyStart);
  const bool keyword = b.find("ISO-10303-21") != std::string_view::npos || b == "HEADER;" ||
                       b == "DATA;" || b == "ENDSEC;";
  const bool split = line.TextContainsAnyOf("(),*", bodyStart);
  const bool semicolon = line.FindText(';') != npos;

  // The output goes to html piece by piece. Its first character decides the indentation, and
  // with its last four and whether the line holds a ";" outside strings whether the next line
  // starts a record.
  bool started = false;
  char first = '\0';
  std::string last;  // the last four characters of the output
  auto emit = [&](const MarkedText& piece) {
    if (!started && !piece.Empty()) {
      started = true;
      first = piece.chars[0];
      if (first == '/' || first == '*') atRecordStart = false;
      if (!atRecordStart) html += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    }
    AppendHtml(html, piece);
    const std::size_t take = std::min<std::size_t>(piece.Size(), 4);
    last.append(piece.chars, piece.Size() - take, take);
    if (last.size() > 4) last.erase(0, last.size() - 4);
    if (flush) flush();
  };
  auto convertBody = [&](MarkedText& body) {
    if (split) {
      ZeileZerlegen(body, options.styles, out);
    } else {
      out.AppendRange(body, 0, body.Size());
    }
    AddStringTitles(out, work_);
    emit(out);
    out.Clear();
  };
  if (keyword) {
    body_.Clear();
    body_.AppendRange(line, bodyStart, n - bodyStart);
    Verlinken(body_);
    styled_.Clear();
    styled_.AppendMarkup("<FONT CLASS='entity'>");
    styled_.AppendRange(body_, 0, body_.Size());
    styled_.AppendMarkup(kFontClose);
    convertBody(styled_);
  } else {
    // A long body in pieces that each end after a "," outside strings: links and values end
    // at such a comma, so the pieces come out as the whole body would.
    for (std::size_t start = bodyStart;;) {
      std::size_t end = n;
      if (n - start > kPieceLength) {
        const std::size_t comma = line.FindText(',', start + kPieceLength);
        if (comma != npos) end = comma + 1;
      }
      body_.Clear();
      body_.AppendRange(line, start, end - start);
      Verlinken(body_);
      convertBody(body_);
      if (end == n) break;
      start = end;
    }
  }
  if (!started && !atRecordStart) html += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  html += "<BR>";
  atRecordStart = semicolon || last == "***/" || !started || first == ' ';
}

}  // namespace quorvel
