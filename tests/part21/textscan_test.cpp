#include "part21/textscan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "part21/recordtext.h"

namespace quorvel {
namespace {

// Whether the text stands outside strings before each character (and after the last), as the
// rule says it: apostrophes toggle, and inside a string "\\" and "\S\" with the character
// after it are taken whole.
std::vector<bool> OutsideBefore(const std::string& text) {
  const std::size_t n = text.size();
  std::vector<bool> outside(n + 1, false);
  bool in = false;
  for (std::size_t k = 0; k < n; ++k) {
    outside[k] = !in;
    if (!in) {
      in = text[k] == '\'';
      continue;
    }
    if (text[k] == '\'') {
      in = false;
    } else if (text[k] == '\\' && k + 1 < n && text[k + 1] == '\\') {
      ++k;
    } else if (text[k] == '\\' && k + 3 < n && text[k + 1] == 'S' && text[k + 2] == '\\') {
      k += 3;
    }
  }
  outside[n] = !in;
  return outside;
}

// The vector searches give what a search character by character gives, for every start and end
// around the sixteen characters scanned at a time, with strings anywhere (and "''" and escapes
// in them, in some rounds).
TEST(TextScan, SearchesOutsideStringsFindWhatACharacterByCharacterSearchFinds) {
  std::mt19937 random(5);
  for (int round = 0; round < 600; ++round) {
    const std::string_view alphabet = round % 2 ? "ab;('',\\S\\'" : "ab;('',";
    std::string text(40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (std::size_t n = 0; n <= text.size(); ++n) {
      const std::string cut = text.substr(0, n);
      const std::vector<bool> outside = OutsideBefore(cut);
      std::vector<std::size_t> expected;
      for (std::size_t k = 0; k < n; ++k)
        if (outside[k] && (text[k] == ';' || text[k] == '(')) expected.push_back(k);
      // From every place outside strings (before an opening apostrophe too).
      for (std::size_t from = 0; from <= n; ++from) {
        if (!outside[from]) continue;
        std::size_t first = n;
        for (std::size_t at : expected)
          if (at >= from) {
            first = at;
            break;
          }
        ASSERT_EQ((FindOutsideStrings<';', '('>(text.data(), from, n)), first)
            << cut << " from " << from;
      }
      std::vector<std::size_t> found;
      OutsideStringsFinder<';', '('> finder(text.data(), n);
      for (std::size_t at = finder.Next(); at < n; at = finder.Next()) found.push_back(at);
      ASSERT_EQ(found, expected) << cut;
    }
  }
}

// Fed in pieces (lines joined without a separator), the scanner finds the record's end where it
// finds it in the whole text, and that is where the first ";" outside strings stands once the
// comments are removed.
TEST(TextScan, RecordEndIsTheFirstSemicolonOutsideStringsOnceCommentsAreGone) {
  std::mt19937 random(3);
  const std::string_view alphabet = "a;'/*/*'\\S\\";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 30, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    TextScanner whole;
    const std::size_t end = whole.FindRecordEnd(text);

    TextScanner pieces;
    std::size_t found = TextScanner::npos;
    for (std::size_t from = 0; from < text.size() && found == TextScanner::npos;) {
      const std::size_t length = 1 + random() % 5;
      const std::string piece = text.substr(from, length);
      const std::size_t at = pieces.FindRecordEnd(piece);
      if (at != TextScanner::npos) found = from + at;
      from += length;
    }
    ASSERT_EQ(found, end) << text;

    // The same place in the text without comments.
    std::size_t kept = 0, mapped = TextScanner::npos;
    for (const auto& [start, length] : CommentFreePieces(text)) {
      if (end != TextScanner::npos && end >= start && end < start + length)
        mapped = kept + (end - start);
      kept += length;
    }
    std::string withoutComments = text;
    RemoveComments(withoutComments);
    const std::size_t first =
        FindOutsideStrings<';'>(withoutComments.data(), 0, withoutComments.size());
    ASSERT_EQ(mapped, first == withoutComments.size() ? TextScanner::npos : first) << text;
  }
}

// Passing a piece whole (the vector search where the piece allows) leaves the scanner where
// finding every end in it leaves it, and says whether there was one.
TEST(TextScan, PassingAPieceIsFindingEveryEndInIt) {
  std::mt19937 random(13);
  for (int round = 0; round < 20000; ++round) {
    const std::string_view alphabet = round % 3 ? "ab;'x;'" : "a;'/*\\S";
    std::vector<std::string> pieces(1 + random() % 4);
    for (std::string& piece : pieces) {
      piece.assign(random() % 40, ' ');
      for (char& c : piece) c = alphabet[random() % alphabet.size()];
    }
    const bool inComments = round % 2;
    TextScanner passed, found;
    for (const std::string& piece : pieces) {
      bool any = false;
      for (std::size_t from = 0;;) {
        const std::size_t at = found.FindRecordEnd(piece, from, inComments);
        if (at == TextScanner::npos) break;
        any = true;
        from = at + 1;
      }
      ASSERT_EQ(passed.PassPiece(piece, inComments), any) << piece;
      ASSERT_EQ(passed.Now(), found.Now()) << piece;
      ASSERT_EQ(passed.Plain(), found.Plain()) << piece;
    }
  }
}

TEST(TextScan, StringsAndCommentsRunOverLines) {
  TextScanner scan;
  EXPECT_EQ(scan.FindRecordEnd("#1=A('x;"), TextScanner::npos);
  EXPECT_TRUE(scan.InString());
  EXPECT_EQ(scan.FindRecordEnd("y' /* ;"), TextScanner::npos);
  EXPECT_TRUE(scan.InComment());
  // "''" in a string is an apostrophe of it.
  EXPECT_EQ(scan.FindRecordEnd("it's */ ,'a'';"), TextScanner::npos);
  EXPECT_TRUE(scan.InString());
  EXPECT_EQ(scan.FindRecordEnd("',1);"), 4u);
  EXPECT_EQ(scan.Now(), TextScanner::Where::Text);
  // A "/" at a line's end and a "*" at the next one's start open a comment.
  scan.Reset();
  EXPECT_EQ(scan.FindRecordEnd("A(/"), TextScanner::npos);
  EXPECT_EQ(scan.FindRecordEnd("*;*"), TextScanner::npos);
  EXPECT_EQ(scan.FindRecordEnd("/);"), 2u);
  // An escape takes its apostrophe, also across lines; an escaped backslash takes nothing.
  scan.Reset();
  EXPECT_EQ(scan.FindRecordEnd("#1=A('abc\\S"), TextScanner::npos);
  EXPECT_EQ(scan.FindRecordEnd("\\';"), TextScanner::npos);
  EXPECT_TRUE(scan.InString());
  EXPECT_EQ(scan.FindRecordEnd("',x);"), 4u);
  scan.Reset();
  EXPECT_EQ(scan.FindRecordEnd("A('x\\\\');"), 8u);
  // Asked to, a ";" in a comment is found too, and the comment goes on.
  scan.Reset();
  EXPECT_EQ(scan.FindRecordEnd("A(/* x; */ 1);", 0, true), 6u);
  EXPECT_TRUE(scan.InComment());
  EXPECT_EQ(scan.FindRecordEnd("A(/* x; */ 1);", 7, true), 13u);
}

}  // namespace
}  // namespace quorvel
