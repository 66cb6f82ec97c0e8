// The index of entity types: the type of a record, the table's order, counts and pages, and
// that its links meet the anchors of the document.
#include "converter/convertfixture.h"
#include "converter/hrefcheck.h"
#include "converter/typeindex.h"

namespace quorvel::testing {
namespace {

TEST(TypeIndexType, OfRecordBodies) {
  // Each body is the text after a record's equals sign. Only names at the outermost level count:
  // in the fourth case B opens inside A's brackets, so A,C remains. Partial names are joined by
  // commas in the order written.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CARTESIAN_POINT('',(0.,0.,0.));", "CARTESIAN_POINT"},
      {" A (#2,#3) ;", "A"},
      {"(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));", "LENGTH_UNIT,NAMED_UNIT,SI_UNIT"},
      // Typed values, strings that hold delimiters and comments name no partial type.
      {"( A(B(1)) C('x(y)', /* D( */ 2) );", "A,C"},
      {"B/* x( */(1);", "B"},
      {";", ""},
  };
  for (const auto& [body, type] : cases) EXPECT_EQ(TypeIndex::TypeOfBody(body), type) << body;
}

using TypeIndexDocument = ConvertFixture;

TEST_F(TypeIndexDocument, TypesMostFirstBeforeTheDataAndEveryLinkMeetsItsAnchor) {
  // B has #1, #3 and #5, A has #2, and the complex type has #4. Record #3 runs over two lines and
  // must still count once, while #9 stands in a comment and must not count.
  const std::vector<std::string> data = {
      "#1=B(#2);", "#2=A('x;y');", "#3=B(#1,", "  #2);", "/* #9=Z(); */",
      "#4=(LENGTH_UNIT()NAMED_UNIT(*));", "#5 = B('it''s');"};
  // The index has to come out the same whether these options are off or on.
  for (const bool merge : {false, true}) {
    SetOptions(merge, merge, true, merge);
    parvane.window.controls["chkTypeIndex"].checked = true;
    const std::string path = WriteStep("in.stp", data);
    ASSERT_TRUE(parvane.OpenFileForConversion(path));
    ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
    const std::string html = ReadBytes(path + ".htm");
    const std::size_t table = html.find("<TABLE CLASS='types'>");
    ASSERT_NE(table, std::string::npos);
    // find returns the first match, so this is the ENDSEC that closes the header.
    EXPECT_LT(html.find("ENDSEC;"), table);
    EXPECT_LT(table, html.find("DATA;"));
    // An anchor's name itself begins with #, hence the doubled sign in each link. Instances are
    // listed in file order, and their number fills the next cell.
    const std::size_t b = html.find("<SUMMARY>B</SUMMARY>\r\n<A HREF='##1'>#1</A> <A "
                                    "HREF='##3'>#3</A> <A HREF='##5'>#5</A>\r\n</DETAILS></TD>"
                                    "<TD>3</TD>");
    const std::size_t a = html.find("<SUMMARY>A</SUMMARY>");
    const std::size_t complex = html.find("<SUMMARY>LENGTH_UNIT,NAMED_UNIT</SUMMARY>");
    ASSERT_NE(b, std::string::npos) << html;
    EXPECT_LT(b, a);
    EXPECT_LT(a, complex);  // equal counts by name
    EXPECT_EQ(html.find("<SUMMARY>Z"), std::string::npos);
    EXPECT_EQ(UnresolvedLinks(html), std::vector<std::string>{});
  }
}

TEST_F(TypeIndexDocument, ManyInstancesOfOneTypeAreListedInPages) {
  std::vector<std::string> data;
  // One instance more than two full pages of 1000, so the last page holds a single entry.
  for (int i = 1; i <= 2001; ++i) data.push_back("#" + std::to_string(i) + "=P(1.);");
  parvane.window.controls["chkTypeIndex"].checked = true;
  const std::string path = WriteStep("in.stp", data);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  const std::string html = ReadBytes(path + ".htm");
  EXPECT_NE(html.find("<SUMMARY>P</SUMMARY>\r\n<DETAILS><SUMMARY>#1 - #1000</SUMMARY>"),
            std::string::npos);
  EXPECT_NE(html.find("<DETAILS><SUMMARY>#1001 - #2000</SUMMARY>"), std::string::npos);
  // The last range starts and ends at #2001. The first closing tag ends that page, the second the
  // type, whose count covers its three pages together.
  EXPECT_NE(html.find("<DETAILS><SUMMARY>#2001 - #2001</SUMMARY>\r\n<A HREF='##2001'>#2001</A>"
                      "\r\n</DETAILS>\r\n</DETAILS></TD><TD>2001</TD>"),
            std::string::npos);
  EXPECT_EQ(UnresolvedLinks(html), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvel::testing
