// The HTML document: anchors, links, styles, merging, comments, spaces, escaping, and inputs
// of odd shapes that must come out without hanging.
#include <random>

#include "converter/convertfixture.h"
#include "converter/htmlline.h"

namespace quorvel::testing {
namespace {

// Put in front of a line that continues a record left open by the line before; the table below
// expects it before comment lines as well.
const std::string kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

using HtmlConversion = ConvertFixture;

// An anchor's name includes the # of the instance, so a link to it has two: in ##3 the first #
// starts the fragment and the second belongs to the name #3. Of the values only the reference
// becomes a link, and the FONT element for its class goes around the link, not inside it.
TEST_F(HtmlConversion, CartesianPointWithAllOptionsButKeepSpaces) {
  SetOptions(true, true, false, true);
  EXPECT_EQ(Convert({"#12=CARTESIAN_POINT('',(0.,0.,#3));"}),
            std::vector<std::string>{
                "<A NAME='#12'>#12=<FONT CLASS='entity'>CARTESIAN_POINT</FONT>(<FONT "
                "CLASS='string'>''</FONT>,(<FONT CLASS='numeric'>0.</FONT>,<FONT "
                "CLASS='numeric'>0.</FONT>,<FONT CLASS='misc'><A HREF='##3'>#3</A></FONT>));<BR>"});
}

// Lines are joined until a semicolon ends the record, so three input lines give one entry. Nothing
// is put at the joints, and NAMED_UNIT and SI_UNIT must still be found as entity names although
// they directly follow a closing parenthesis.
TEST_F(HtmlConversion, ComplexInstanceMergedIntoOneLine) {
  SetOptions(true, false, true, true);
  EXPECT_EQ(Convert({"#5=(LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.));"}),
            std::vector<std::string>{
                "<A NAME='#5'>#5=(<FONT CLASS='entity'>LENGTH_UNIT</FONT>()<FONT "
                "CLASS='entity'>NAMED_UNIT</FONT>(<FONT CLASS='misc'>*</FONT>)<FONT "
                "CLASS='entity'>SI_UNIT</FONT>(<FONT CLASS='defined'>.MILLI.</FONT>,<FONT "
                "CLASS='defined'>.METRE.</FONT>));<BR>"});
}

// Runs with the options from SetUp, without merging or styles. Entity names get their FONT element
// even so, while the values * and .MILLI. stay plain, unlike in the merged test above. Only the
// line that opens the record carries the anchor.
TEST_F(HtmlConversion, ComplexInstanceWithoutMergingIndentsContinuations) {
  EXPECT_EQ(Convert({"#5=(LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.));"}),
            (std::vector<std::string>{
                "<A NAME='#5'>#5=(<FONT CLASS='entity'>LENGTH_UNIT</FONT>()<BR>",
                kIndent + "<FONT CLASS='entity'>NAMED_UNIT</FONT>(*)<BR>",
                kIndent + "<FONT CLASS='entity'>SI_UNIT</FONT>(.MILLI.,.METRE.));<BR>"}));
}

// FILE_NAME opens no # record, so the joined text keeps a BR where the first line ended. No CR LF
// follows that BR, and BodyLines cuts at CR LF, so the result is one entry and not two.
TEST_F(HtmlConversion, MergedLineOutsideARecordKeepsItsBreaks) {
  SetOptions(true, false, true, false);
  EXPECT_EQ(Convert({"FILE_NAME('a',", "B('c'));"}),
            std::vector<std::string>{
                "<FONT CLASS='entity'>FILE_NAME</FONT>('a',<BR><FONT CLASS='entity'>B</FONT>("
                "'c'));<BR>"});
}

// Calls the converter directly, because Convert drops the first four and last two document lines
// and this test checks the whole frame.
TEST_F(HtmlConversion, DocumentFrameAndKeywordLines) {
  SetOptions(false, false, true, true);
  const std::string path = WriteStep("frame.stp", {"DATA; /* second */"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  // Set after loading, this puts a character that needs escaping into the title without needing
  // such a name on disk. The output path does not depend on it: the document is still read from
  // frame.stp.htm.
  parvane.state.CurrentFileName = "a<b.stp";
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  const std::string html = ReadBytes(path + ".htm");
  EXPECT_TRUE(html.starts_with(
      "<HTML>\r\n<HEAD>\r\n<TITLE>Parvane - a&lt;b.stp</TITLE>\r\n<STYLE TYPE='Text/css'>\r\n"
      "<!--\r\n/*    Styles for Parvane converter output    */\r\n"));
  EXPECT_NE(html.find("*.misc { color: #404040; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"),
            std::string::npos);
  // A line that is just a keyword gets the entity class as a whole. The fifth line starts with
  // DATA; too, but a comment follows, so it gets the misc class instead, again as one piece.
  EXPECT_EQ(BodyLines(html),
            (std::vector<std::string>{"<FONT CLASS='entity'>ISO-10303-21;</FONT><BR>",
                                      "<FONT CLASS='entity'>HEADER;</FONT><BR>",
                                      "<FONT CLASS='entity'>ENDSEC;</FONT><BR>",
                                      "<FONT CLASS='entity'>DATA;</FONT><BR>",
                                      "<FONT CLASS='misc'>DATA; /* second */</FONT><BR>",
                                      "<FONT CLASS='entity'>ENDSEC;</FONT><BR>",
                                      "<FONT CLASS='entity'>END-ISO-10303-21;</FONT><BR>"}));
  // BodyLines stops at the start of this rule, so a change to how the rule is written needs a
  // change there as well.
  EXPECT_TRUE(
      html.ends_with("<HR NOSHADE WIDTH=100% SIZE=1 COLOR=#000000>\r\n<FONT SIZE=-2>-= "
                     "HTML output created by Parvane =-</FONT>\r\n</BODY>\r\n</HTML>\r\n"));
}

// A record longer than the pieces the converter works in comes out as its parts would, with
// links and strings (commas in them too) across the piece boundaries.
TEST_F(HtmlConversion, LongRecordComesOutAsItsParts) {
  SetOptions(false, false, true, true);
  std::string record = "#1=A((";
  std::string expected = "<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>((";
  // Each round adds a reference, a string with a comma in it and a number: 11 characters plus
  // twice the digits of n, so 13 for n = 2 and 21 for n = 30001. With its start and end the record
  // is 607806 characters long.
  for (int k = 0; k < 30000; ++k) {
    const std::string n = std::to_string(k + 2);
    record += "#" + n + ",'x, " + n + "',3.,";
    expected += "<FONT CLASS='misc'><A HREF='##" + n + "'>#" + n +
                "</A></FONT>,<FONT CLASS='string'>'x, " + n +
                "'</FONT>,<FONT CLASS='numeric'>3.</FONT>,";
  }
  // Every round leaves a comma behind, so one more value is needed before the parentheses close.
  record += "$));";
  expected += "<FONT CLASS='misc'>$</FONT>));<BR>";
  // Guards the test itself: if kPieceLength grew to a quarter of the record or more, this would
  // fail instead of letting the test pass with few boundaries crossed.
  ASSERT_GT(record.size(), 4 * HtmlLineConverter::kPieceLength);
  // The short second record shows that nothing of the long one, such as an open string or
  // parenthesis, carries over into the line after it.
  EXPECT_EQ(
      Convert({record, "#2=B();"}),
      (std::vector<std::string>{expected, "<A NAME='#2'>#2=<FONT CLASS='entity'>B</FONT>();<BR>"}));
}

// The characters of strings are marked whatever chunks they fall into: each character against
// one followed apostrophe by apostrophe.
TEST(MarkStrings, MarksEveryCharacterOfEveryString) {
  // The seed is fixed and the standard defines the numbers of mt19937, so a failing round fails
  // again on the next run.
  std::mt19937 random(9);
  for (int round = 0; round < 3000; ++round) {
    MarkedText line;
    // Lengths run from 0 to 69, which takes in the empty line and many lengths that do not fill a
    // last chunk evenly.
    std::string text(random() % 70, ' ');
    // One character in five is an apostrophe on average, so short, doubled and unclosed strings
    // are all frequent. There is no backslash among them, because an escape can take the
    // apostrophe after it and the simple count below does not follow escapes.
    for (char& c : text) c = "a'(,#"[random() % 5];
    line.AppendText(text);
    // The fresh scanner stands for a line that begins outside a string, which is also where
    // inString starts.
    HtmlLineConverter::MarkStrings(line, TextScanner(), false);
    std::string expected;
    bool inString = false;
    for (char c : text) {
      const bool quote = c == '\'';
      // Both apostrophes belong to the string, so the state is switched only after the character
      // is marked. For a'(,'# this gives text, four times string, then text. A doubled apostrophe
      // closes and reopens the string with no text between, and an unclosed string runs to the
      // end.
      expected += (quote || inString) ? MarkedText::kString : MarkedText::kText;
      if (quote) inString = !inString;
    }
    // Marking may change the kinds but not the characters. The ASSERT ends the test at the first
    // bad round, and the next one prints the text that caused it.
    ASSERT_EQ(line.chars, text);
    ASSERT_EQ(line.kinds, expected) << text;
  }
}

// One conversion with its options, the data lines to write and the document lines expected for
// them. The name becomes part of the test name, so it must be unique and without blanks.
struct LineCase {
  const char* name;
  // In the order of the parameters of SetOptions; all four are plain bools, so swapped values
  // would compile. Setting comments removes comments only together with merge:
  // CommentsStayWithoutMerging sets it alone and the comment stays. With keepSpaces false, blanks
  // go outside strings only.
  bool merge, comments, keepSpaces, styles;
  std::vector<std::string> in;
  // One entry for each CR LF in the document body, frame lines left out. A merged record is
  // therefore one entry, and a line that held only a removed comment leaves an entry with a bare
  // BR.
  std::vector<std::string> out;
};

class HtmlLines : public ConvertFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HtmlLines, Convert) {
  const LineCase& c = GetParam();
  // Comes before Convert, which loads and converts in one go, so the options are in place for both
  // steps.
  SetOptions(c.merge, c.comments, c.keepSpaces, c.styles);
  EXPECT_EQ(Convert(c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlLines,
    ::testing::Values(
        LineCase{"HeaderLineHasNoAnchor",
                 false,
                 false,
                 true,
                 true,
                 {"FILE_NAME('a','b',('c'),('d'),'e','f','g');"},
                 {"<FONT CLASS='entity'>FILE_NAME</FONT>(<FONT CLASS='string'>'a'</FONT>,<FONT "
                  "CLASS='string'>'b'</FONT>,(<FONT CLASS='string'>'c'</FONT>),(<FONT "
                  "CLASS='string'>'d'</FONT>),<FONT CLASS='string'>'e'</FONT>,<FONT "
                  "CLASS='string'>'f'</FONT>,<FONT CLASS='string'>'g'</FONT>);<BR>"}},
        LineCase{"StripSpacesOutsideStringsOnly",
                 false,
                 false,
                 false,
                 false,
                 {"#1 = A ( 'part one' , #2 ) ;"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('part one',<A "
                  "HREF='##2'>#2</A>);<BR>"}},
        LineCase{"HashInAStringIsNoLink",
                 false,
                 false,
                 true,
                 false,
                 {"#1=A('#12','see #3, (#4)',#12);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('#12','see #3, (#4)',<A "
                  "HREF='##12'>#12</A>);<BR>"}},
        LineCase{"AnEscapeTakesTheApostropheAfterIt",
                 false,
                 false,
                 true,
                 false,
                 {"#1=A('abc\\S\\'d, #2',#3);", "#4=B(#1);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<SPAN TITLE=\"abc\xC2\xA7" "d, "
                  "#2\">'abc\\S\\'d, #2'</SPAN>,<A HREF='##3'>#3</A>);<BR>",
                  "<A NAME='#4'>#4=<FONT CLASS='entity'>B</FONT>(<A HREF='##1'>#1</A>);<BR>"}},
        LineCase{"AStringIsOneValueWhateverItHolds",
                 false,
                 false,
                 true,
                 true,
                 {"#1=A('Modeller 2026 (ENU)','a,b;c /* d */',#2);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<FONT CLASS='string'>"
                  "'Modeller 2026 (ENU)'</FONT>,<FONT CLASS='string'>'a,b;c /* d */'</FONT>,"
                  "<FONT CLASS='misc'><A HREF='##2'>#2</A></FONT>);<BR>"}},
        LineCase{"MergeLinesUpToASemicolonOutsideStrings",
                 true,
                 true,
                 true,
                 false,
                 {"#1=A('a;", "B(1)',", "B(2));", "#2=C(3);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('a;B(1)',<FONT "
                  "CLASS='entity'>B</FONT>(2));<BR>",
                  "<A NAME='#2'>#2=<FONT CLASS='entity'>C</FONT>(3);<BR>"}},
        LineCase{"ApostropheInACommentOpensNoString",
                 true,
                 true,
                 true,
                 false,
                 {"#1=A(1 /* it's */,#2, '/* kept */');"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1 ,<A HREF='##2'>#2</A>, "
                  "'/* kept */');<BR>"}},
        LineCase{"StringsRunOverLinesWithoutMerging",
                 false,
                 false,
                 true,
                 false,
                 {"#1=A('a, #2", "(b)', #3);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('a, #2<BR>",
                  kIndent + "(b)', <A HREF='##3'>#3</A>);<BR>"}},
        LineCase{"BlanksAroundNamesAreNotPartOfAnchorsOrTargets",
                 false,
                 false,
                 true,
                 false,
                 {"#12 = A(#20 ,( #21));"},
                 {"<A NAME='#12'>#12 =<FONT CLASS='entity'> A</FONT>(<A HREF='##20'>#20 </A>,( "
                  "<A HREF='##21'>#21</A>));<BR>"}},
        LineCase{"ACommentAfterANameIsNoPartOfItsLink",
                 false,
                 false,
                 true,
                 false,
                 {"#1=A(#2 /* c */,#3/*d*/);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<A HREF='##2'>#2 </A>/* c */,"
                  "<A HREF='##3'>#3</A>/*d*/);<BR>"}},
        LineCase{"ValueClasses",
                 false,
                 false,
                 true,
                 true,
                 {"#1=A(-1,.5,.T.,$, 'x',#2);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<FONT CLASS='numeric'>-1</FONT>,"
                  "<FONT CLASS='numeric'>.5</FONT>,<FONT CLASS='defined'>.T.</FONT>,<FONT "
                  "CLASS='misc'>$</FONT>,<FONT CLASS='string'> 'x'</FONT>,<FONT CLASS='misc'><A "
                  "HREF='##2'>#2</A></FONT>);<BR>"}},
        LineCase{"TypedValueNameIsStyledLikeAnEntity",
                 false,
                 false,
                 true,
                 false,
                 {"#9=MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#8);"},
                 {"<A NAME='#9'>#9=<FONT CLASS='entity'>MEASURE_WITH_UNIT</FONT>(<FONT "
                  "CLASS='entity'>LENGTH_MEASURE</FONT>(25.4),<A HREF='##8'>#8</A>);<BR>"}},
        LineCase{"FileTextIsEscapedMarkupIsNot",
                 false,
                 false,
                 true,
                 false,
                 {"#1=A('a<b&c>d',#2);", "#3=B('<script>x</script>');"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('a&lt;b&amp;c&gt;d',<A "
                  "HREF='##2'>#2</A>);<BR>",
                  "<A NAME='#3'>#3=<FONT CLASS='entity'>B</FONT>('&lt;script&gt;x&lt;/script&gt;'"
                  ");<BR>"}},
        LineCase{"ApostrophesInAttributeValuesAreEscaped",
                 false,
                 false,
                 true,
                 false,
                 {"#1''x=A(#2''y);"},
                 {"<A NAME='#1&#39;&#39;x'>#1''x=<FONT CLASS='entity'>A</FONT>(<A "
                  "HREF='##2&#39;&#39;y'>#2''y</A>);<BR>"}},
        LineCase{"TextThatLooksLikeInsertedMarkupStays",
                 false,
                 false,
                 false,
                 false,
                 {"#1=A('<BR>FONT CLASS');"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>('&lt;BR&gt;FONT CLASS');<BR>"}},
        LineCase{"CommentsRemovedFromMergedLines",
                 true,
                 true,
                 true,
                 false,
                 {"#1=A(1, /* note", "   more */ 2);", "#2=A(/*x*/1,", "B(2);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1,  2);<BR>",
                  "<A NAME='#2'>#2=<FONT CLASS='entity'>A</FONT>(1,<FONT "
                  "CLASS='entity'>B</FONT>(2);<BR>"}},
        LineCase{"CommentsStayWithoutMerging",
                 false,
                 true,
                 true,
                 false,
                 {"#1=A(1 /* c */);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1 /* c */);<BR>"}},
        LineCase{"CommentLinesAreIndentedAndStarRuleEndsARecord",
                 false,
                 false,
                 true,
                 false,
                 {"/*******", "***/", "#1=A(1);"},
                 {kIndent + "/*******<BR>", kIndent + "***/<BR>",
                  "<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1);<BR>"}},
        LineCase{"CommentsRunOverLines",
                 true,
                 true,
                 true,
                 false,
                 {"#1=A(1, /* closed later", "B(2) it's", "*/ 3);", "#2=C(3);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1,  3);<BR>",
                  "<A NAME='#2'>#2=<FONT CLASS='entity'>C</FONT>(3);<BR>"}},
        // A ";" in a comment ends the merging (a comment line is not joined to the record
        // after it); the comment's rest is removed from the next line.
        LineCase{"SemicolonInACommentEndsTheMerging",
                 true,
                 true,
                 true,
                 false,
                 {"#1=A(1, /* a;", "b */ 2);", "/* x; */", "#2=C(3);"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1, <BR>", kIndent + " 2);<BR>",
                  "<BR>", "<A NAME='#2'>#2=<FONT CLASS='entity'>C</FONT>(3);<BR>"}},
        LineCase{"HashesWithoutDelimiters",
                 false,
                 false,
                 true,
                 false,
                 {"#", "x#", "#1#2", "#7,"},
                 {"#<BR>", kIndent + "x#<BR>", kIndent + "<A HREF='##1#'>#1#</A>2<BR>",
                  kIndent + "<A HREF='##7'>#7</A>,<BR>"}},
        // A string with escapes keeps its text and shows its letters as a title; a string
        // without any, an empty one among them, comes out as before.
        LineCase{"EscapedStringsGetTheirLettersAsTitle",
                 false,
                 false,
                 true,
                 false,
                 {R"(#1=A('\X2\00E4\X0\rger','plain','',#2);)", R"(#2=B('it''s','a\\b');)"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<SPAN TITLE=\"\xC3\xA4rger\">"
                  R"('\X2\00E4\X0\rger'</SPAN>,'plain','',<A HREF='##2'>#2</A>);<BR>)",
                  "<A NAME='#2'>#2=<FONT CLASS='entity'>B</FONT>(<SPAN TITLE=\"it's\">'it''s'"
                  R"(</SPAN>,<SPAN TITLE="a\b">'a\\b'</SPAN>);<BR>)"}},
        LineCase{"DecodedTitleCannotBreakOutOfItsAttribute",
                 false,
                 false,
                 true,
                 true,
                 {R"(#1=A('"><script>&\X\E4');)"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<FONT CLASS='string'><SPAN "
                  "TITLE=\"&quot;&gt;&lt;script&gt;&amp;\xC3\xA4\">"
                  R"('"&gt;&lt;script&gt;&amp;\X\E4'</SPAN></FONT>);<BR>)"}},
        LineCase{"ALineBreakInATitleIsWrittenAsItsNumber",
                 false,
                 false,
                 true,
                 false,
                 {R"(#1=A('a\X\0Ab');)"},
                 {"<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<SPAN TITLE=\"a&#10;b\">"
                  R"('a\X\0Ab'</SPAN>);<BR>)"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Convert itself expects the load to succeed and the conversion to end with Done, so these lines
// must neither be refused nor stop the converter. Merging, comment removal, space stripping and
// styles all run on them.
TEST_F(HtmlConversion, OddLinesAndBinaryBytesFinish) {
  SetOptions(true, true, false, true);
  std::mt19937 random(7);
  std::string noise;
  // The noise can hold any byte value, NUL and line ends among them; std::string and the binary
  // write in the fixture carry them unchanged.
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>(random() % 256);
  // Openers without closers and the reverse, equals signs with nothing before them, a lone
  // apostrophe and an unclosed comment. Order matters: what one line leaves open affects the lines
  // after it, up to the noise at the end.
  const std::vector<std::string> odd = {"=",     "==;", "(",  ")", ",",    "((((",  "#=#", ";;",
                                        "*/ /*", "/*",  "A(", "'", "#1=(", ")))))", noise};
  const std::vector<std::string> out = Convert(odd);
  EXPECT_FALSE(out.empty());
  // File text has its angle brackets escaped, so no tag the converter does not write itself may
  // show up in a line.
  for (const std::string& l : out) EXPECT_EQ(l.find("<script"), std::string::npos);
}

// ProgramDir is the prog folder that SetUp has just created empty, so the first conversion finds
// no style sheet and has to write one.
TEST_F(HtmlConversion, DefaultStyleSheetIsCreatedWhenMissingAndUsedWhenPresent) {
  const std::string css = parvane.state.ProgramDir + "/default.css";
  // Run for the style sheet it leaves behind; the returned lines do not matter here.
  Convert({"#1=A(1);"});
  std::string expected;
  for (const std::string& l : Parvane::DefaultCss()) expected += l + "\r\n";
  EXPECT_EQ(ReadBytes(css), expected);

  // Replaces the created sheet with one that differs from the default, so the next document shows
  // which of the two was used.
  WriteBytes(css, "body { color: red; }\r\n");
  Convert({"#1=A(1);"});
  // Convert writes its input as in.stp each time, so this is the document of the second
  // conversion, written over the first.
  const std::string html = ReadBytes(Path("in.stp.htm"));
  // The sheet goes between the comment marks unchanged, and its own last CR LF is the one before
  // the closing mark. Had the default been written again, this text would not be found.
  EXPECT_NE(html.find("<!--\r\nbody { color: red; }\r\n-->"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing
