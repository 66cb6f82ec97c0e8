// Back-references: after each instance the instances that refer to it, in file order and each
// once, the cut after fifty with the rest at the end of the page, and links that all resolve.
#include "converter/backlinks.h"
#include "converter/convertfixture.h"
#include "converter/hrefcheck.h"

namespace quorvel::testing {
namespace {

using BackLinkDocument = ConvertFixture;

// Link(3) gives HREF='##3': the first # marks the fragment and the second belongs to the anchor's
// name, which is #3 itself.
std::string Link(int n) {
  const std::string name = "#" + std::to_string(n);
  return "<A HREF='#" + name + "'>" + name + "</A>";
}

const std::string kUsedBy = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<I>used by</I>";

TEST_F(BackLinkDocument, ReferrersInFileOrderEachOnceAfterTheRecord) {
  parvane.window.controls["chkBackLinks"].checked = true;
  // The file order 10, 3, 1, 2, 4 differs from the numeric one, so the expected 3 1 2 after #10
  // proves the former. #3 names #10 twice but is listed once, and #1 names it on its second line.
  // The quoted '#3' in #2 is text and no reference. #99 has no record, so it gets a link and no
  // list.
  const std::vector<std::string> lines =
      Convert({"#10=P(1.);", "#3=L(#10,#10);", "#1=M(#3,", "#10);", "#2=N((#10),'#3');",
               "#4=O(#99);"});
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<A NAME='#10'>#10=<FONT CLASS='entity'>P</FONT>(1.);<BR>",
                       kUsedBy + " " + Link(3) + " " + Link(1) + " " + Link(2) + "<BR>",
                       "<A NAME='#3'>#3=<FONT CLASS='entity'>L</FONT>(" + Link(10) + "," +
                           Link(10) + ");<BR>",
                       kUsedBy + " " + Link(1) + "<BR>",
                       "<A NAME='#1'>#1=<FONT CLASS='entity'>M</FONT>(" + Link(3) + ",<BR>",
                       "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" + Link(10) + ");<BR>",
                       "<A NAME='#2'>#2=<FONT CLASS='entity'>N</FONT>((" + Link(10) +
                           "),'#3');<BR>",
                       "<A NAME='#4'>#4=<FONT CLASS='entity'>O</FONT>(" + Link(99) + ");<BR>"}));
}

TEST_F(BackLinkDocument, MoreThanFiftyAreCutAndTheRestListedAtTheEnd) {
  std::vector<std::string> data = {"#1=P(0.);"};
  // 120 instances refer to #1, each twice. The first fifty are 2 to 51, which leaves 52 to 121,
  // the seventy of the link's text.
  for (int i = 2; i <= 121; ++i) data.push_back("#" + std::to_string(i) + "=Q(#1,#1);");
  // The cut must look the same with the other options off and on, so both rounds expect identical
  // text.
  for (const bool all : {false, true}) {
    SetOptions(all, all, true, all);
    parvane.window.controls["chkBackLinks"].checked = true;
    parvane.window.controls["chkTypeIndex"].checked = all;
    const std::string path = WriteStep("in.stp", data);
    ASSERT_TRUE(parvane.OpenFileForConversion(path));
    ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
    const std::string html = ReadBytes(path + ".htm");
    std::string shown = kUsedBy;
    for (int i = 2; i <= 51; ++i) shown += " " + Link(i);
    shown += " <A HREF='#more#1'>and 70 more</A><BR>\r\n";
    EXPECT_NE(html.find(shown), std::string::npos);
    std::string rest = "<A NAME='more#1'></A><I>#1 is also used by</I>";
    for (int i = 52; i <= 121; ++i) rest += " " + Link(i);
    // The rule right after the list shows that nothing else is added to it.
    EXPECT_NE(html.find(rest + "<BR>\r\n<HR NOSHADE"), std::string::npos);
    EXPECT_EQ(UnresolvedLinks(html), std::vector<std::string>{});
  }
}

TEST_F(BackLinkDocument, InstanceNumbersBeyondThirtyTwoBits) {
  parvane.window.controls["chkBackLinks"].checked = true;
  // 4294967296 is 2 to the power of 32. Cut to 32 bits, it and its successor would become 0 and 1,
  // and the lists would name the wrong instances.
  const std::vector<std::string> lines =
      Convert({"#4294967296=P(#7);", "#7=Q(#4294967296,#4294967297);", "#4294967297=R(#7);"});
  // Three records, each followed by its list, so the lists are at 1, 3 and 5. The size is asserted
  // first because these indexes are read next.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], kUsedBy + " <A HREF='##7'>#7</A><BR>");
  EXPECT_EQ(lines[3], kUsedBy + " <A HREF='##4294967296'>#4294967296</A> <A "
                                "HREF='##4294967297'>#4294967297</A><BR>");
  EXPECT_EQ(lines[5], kUsedBy + " <A HREF='##7'>#7</A><BR>");
}

// Blanks around the name and a comment after it are accepted. Everything else gives -1, including
// the twenty nines, which do not fit into 64 bits.
TEST(BackLinkNumbers, OnlyInstanceNames) {
  EXPECT_EQ(BackLinks::InstanceNumber(" #12 "), 12);
  EXPECT_EQ(BackLinks::InstanceNumber("#12 /* the shaft */"), 12);
  for (const char* bad : {"#", "12", "#1a", "#-1", "#99999999999999999999", "'#1'"})
    EXPECT_EQ(BackLinks::InstanceNumber(bad), -1) << bad;
}

}  // namespace
}  // namespace quorvel::testing
