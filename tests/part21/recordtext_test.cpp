#include "part21/recordtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(RemoveComments, Cases) {
  const Case cases[] = {
      {"two comments", "A/*x*/B/*y*/C", "ABC"},
      {"no comment", "#1=A('x');", "#1=A('x');"},
      {"whole record", "/* only a comment */", ""},
      {"unclosed comment runs to the end", "#1=A(1);/* open", "#1=A(1);"},
      {"stray close before a comment stays", "a*/b/*c*/d", "a*/bd"},
      {"closing shares the opening star", "/*/ x */", " x */"},
      {"cut joins a new opening", "a//*x*/*b*/c", "ac"},
      {"nested opening ends at the first close", "a/* x /* y */ b */c", "a b */c"},
      // Comments only outside strings; an apostrophe in a comment opens no string.
      {"markers in a string stay", "A('/*x*/')/*y*/B", "A('/*x*/')B"},
      {"apostrophe in a comment", "A/* it's */B('x/*')", "AB('x/*')"},
      {"escaped apostrophe keeps the string open", "A('it''s /* x */')", "A('it''s /* x */')"},
      {"an open string runs to the end", "A('x /* y */", "A('x /* y */"},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    RemoveComments(text);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(ZeileZerlegen, SplitsNamesAndValues) {
  const Case cases[] = {
      {"simple", "CARTESIAN_POINT('',(0.,0.,0.));", "CARTESIAN_POINT+'',0.,0.,0."},
      {"complex", "(A()B(1)C(#5));", "A,B,C+1,#5"},
      {"typed", "MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#8);",
       "MEASURE_WITH_UNIT,LENGTH_MEASURE+25.4,#8"},
      {"special values", "F($,*,.T.,#12);", "F+$,*,.T.,#12"},
      // Inside strings nothing delimits.
      {"comma in a string", "F('a,b',2);", "F+'a,b',2"},
      {"paren in a string", "F('x(y',1);", "F+'x(y',1"},
      {"closing paren in a string", "F(('x)'),2);", "F+'x)',2"},
      {"escaped apostrophe", "F('it''s (1)',2);", "F+'it''s (1)',2"},
      {"typed value holding a string", "F(L('a,b'));", "F,L+'a,b'"},
      {"partial names beside strings", "(A('(')B(','));", "A,B+'(',','"},
      // An escape takes the apostrophe after it; an escaped backslash takes nothing.
      {"escape with an apostrophe", "F('a\\S\\'(b,',2);", "F+'a\\S\\'(b,',2"},
      {"string ending in an escape", "F('a\\S\\'',2);", "F+'a\\S\\'',2"},
      {"escaped backslash at a string's end", "F('a\\\\',(2));", "F+'a\\\\',2"},
      {"empty list", "FOO();", "FOO+"},
      {"empty string", "FOO('');", "FOO+''"},
      {"empty partial lists", "(A()B());", "A,B+"},
      // Blanks around a piece are not part of it.
      {"blank before paren", "FOO (#1,#2 );", "FOO+#1,#2"},
      {"tabs", "FOO(\t#1\t,2);", "FOO+#1,2"},
      // Bodies outside the well-formed shape still end.
      {"no parameter list", "FOO;", "+FOO"},
      {"cut short", "FOO(1,2;", "FOO+1,2"},
      {"only open", "(", "+"},
      {"empty", "", "+"},
      {"text after the list", "F(1)X;", "F+1,X"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeileZerlegen(c.input), c.expected) << c.name;
}

TEST(RecordText, EveryPrefixOfAnOddRecordEnds) {
  // Cut anywhere, a record must still split and lose its comments: no hang, no crash, and no
  // piece ever holds a delimiter or a blank at its ends.
  const std::string record =
      "(A( 'x(y' , #1 )B(/* c */ (1,2),*)C ( #2 ) /* open ) ; 'a*/b' ,$)/*/;";
  for (std::size_t len = 0; len <= record.size(); ++len) {
    std::string text = record.substr(0, len);
    RemoveComments(text);
    TextScanner scan;
    for (char c : text) EXPECT_NE(scan.Step(c), TextScanner::Where::Comment) << len;
    ForEachRecordPiece(
        record.substr(0, len), [&](std::string_view p) { EXPECT_EQ(p, TrimBlanks(p)) << len; },
        [&](std::string_view p) {
          EXPECT_EQ((FindOutsideStrings<'(', ')', ','>(p.data(), 0, p.size())), p.size()) << len;
        });
  }
}

TEST(ZeileZerlegen, HugeRecordIsLinear) {
  std::string body = "POLY_LOOP('',(";
  for (int i = 0; i < 200000; ++i) body += "#" + std::to_string(i + 1) + ",";
  body.back() = ')';
  body += ");";
  const SplitRecord split = SplitRecordBody(body);
  EXPECT_EQ(split.names, "POLY_LOOP");
  EXPECT_EQ(split.values.substr(0, 9), "'',#1,#2,");
  EXPECT_EQ(split.values.substr(split.values.size() - 8), ",#200000");
}

// The vector searches give what a search character by character gives, for every start and
// end around the sixteen characters scanned at a time (the rest of a text is scanned as the
// last sixteen characters of it).
// Blanks are spaces and tabs only: other characters at either end stay, those above 127 too.
TEST(RecordText, TrimBlanksTakesSpacesAndTabsFromBothEnds) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {{"", ""},         {" ", ""},           {"\t \t", ""},     {"a", "a"},
               {" a", "a"},      {"a\t", "a"},        {"\t a b \t", "a b"}, {"\xE4", "\xE4"},
               {" \xE4 ", "\xE4"}, {"\n a\r", "\n a\r"}, {"\x01", "\x01"}};
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.text;
}

TEST(RecordText, SearchesFindWhatACharacterByCharacterSearchFinds) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::string text(48, ' ');
    for (char& c : text) c = "ab;(#,"[random() % 6];
    for (std::size_t n = 0; n <= text.size(); ++n) {
      for (std::size_t from = 0; from <= n; ++from) {
        const std::size_t expected = std::min(text.find_first_of(";(", from), n);
        ASSERT_EQ((FindFirstOf<';', '('>(text.data(), from, n)), expected) << text << " " << n;
      }
    }
  }
}

// The names and references found from each "(" and "#" are those the full walk gives, in the
// same order, for bodies of every length around the sixteen characters scanned at a time.
TEST(RecordText, NamesAndReferencesAsTheFullWalkGivesThem) {
  std::mt19937 random(7);
  const std::string_view alphabet = "((),,,##  ab1;'+\\S";
  for (int round = 0; round < 20000; ++round) {
    std::string body(random() % 70, ' ');
    for (char& c : body) c = alphabet[random() % alphabet.size()];
    std::vector<std::string> walked, found;
    ForEachRecordPiece(
        body, [&](std::string_view name) { walked.push_back("name " + std::string(name)); },
        [&](std::string_view value) {
          if (IsReference(value)) walked.push_back("reference " + std::string(value));
        });
    ForEachNameAndReference(
        body,
        [&](std::string_view name, bool hasPlus) {
          found.push_back("name " + std::string(name));
          EXPECT_EQ(hasPlus, FindOutsideStrings<'+'>(name.data(), 0, name.size()) < name.size())
              << body;
        },
        [&](std::string_view reference) {
          found.push_back("reference " + std::string(reference));
        });
    ASSERT_EQ(found, walked) << body;
  }
}

}  // namespace
}  // namespace quorvel
