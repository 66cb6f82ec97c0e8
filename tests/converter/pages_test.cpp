// A document in pages: an index page and pages of N records each, every link resolving across
// the files with each option and all together, and the set written as a whole: a failure or a
// cancel leaves no file and no temporary, and an earlier set stays whole.
#include "converter/pages.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "converter/batchmode.h"
#include "converter/convertfixture.h"
#include "converter/hrefcheck.h"
#include "platform/replacingfile.h"
#include "support/tempfiles.h"

namespace quorvel::testing {
namespace {

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PagedDocument : public ConvertFixture {
 protected:
  // Every file of the scratch folder but the input and the program folder, by name.
  std::map<std::string, std::string> Written() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name != "in.stp" && name != "prog" && name != "cache")
        files[name] = ReadBytes(entry.path().string());
    }
    return files;
  }
  void Pages(std::uint64_t n) {
    parvane.chkPages_Click(true);
    parvane.txtPageSize_Change(std::to_string(n));
  }
};

// Eight records, one over two lines, one complex, one with a comment; forward and backward
// references, #1 used by most.
const std::vector<std::string> kData = {
    "#1=A(#2,#8);",        "#2=B('x',",     "#3);",          "#3=(C(1)D(#1));",
    "#4=E(#1,#2,#3);",     "#5=F(/* c */ #4);", "#6=G(#5,#1);", "#7=H(#6);",
    "#8=I(#7,#1);"};
const std::vector<std::string> kNames = {"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8"};

// The record anchors of a page, in order ("more" lists aside).
std::vector<std::string> RecordAnchors(const std::string& html) {
  std::vector<std::string> names = hrefcheck::Values(html, "<A NAME='");
  std::erase_if(names, [](const std::string& n) { return n.starts_with("more#"); });
  return names;
}

TEST_F(PagedDocument, EveryLinkResolvesAcrossThePagesWithEveryOption) {
  struct Options {
    bool merge, comments, keepSpaces, styles, typeIndex, backLinks;
  };
  const Options sets[] = {{false, false, true, false, false, false},
                          {true, true, true, false, false, false},
                          {false, false, false, false, false, false},
                          {false, false, true, true, false, false},
                          {false, false, true, false, true, false},
                          {false, false, true, false, false, true},
                          {true, true, false, true, true, true}};
  for (const Options& o : sets) {
    for (const std::uint64_t n : {1, 3, 8, 100}) {
      SCOPED_TRACE(::testing::Message() << "merge " << o.merge << " styles " << o.styles
                                        << " index " << o.typeIndex << " back " << o.backLinks
                                        << " N " << n);
      for (const auto& [name, bytes] : Written()) std::filesystem::remove(Path(name));
      SetOptions(o.merge, o.comments, o.keepSpaces, o.styles);
      parvane.window.controls["chkTypeIndex"].checked = o.typeIndex;
      parvane.window.controls["chkBackLinks"].checked = o.backLinks;
      Pages(n);
      const std::string path = WriteStep("in.stp", kData);
      ASSERT_TRUE(parvane.OpenFileForConversion(path));
      ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done) << platform.OnlyMessage();
      const std::map<std::string, std::string> files = Written();
      const std::size_t count = (kNames.size() + n - 1) / n;
      std::vector<std::string> expected = {"in.stp.htm"};
      for (std::size_t k = 1; k <= count; ++k)
        expected.push_back("in.stp-" + std::to_string(k) + ".htm");
      std::sort(expected.begin(), expected.end());
      std::vector<std::string> names;
      for (const auto& [name, bytes] : files) names.push_back(name);
      ASSERT_EQ(names, expected) << "the index, the pages, no temporary";
      EXPECT_EQ(UnresolvedLinksAcross(files), std::vector<std::string>{});
      // The records in file order, N a page, none on the index page.
      EXPECT_EQ(RecordAnchors(files.at("in.stp.htm")), std::vector<std::string>{});
      std::vector<std::string> all;
      for (std::size_t k = 1; k <= count; ++k) {
        const std::string& page = files.at("in.stp-" + std::to_string(k) + ".htm");
        const std::vector<std::string> anchors = RecordAnchors(page);
        EXPECT_EQ(anchors.size(), std::min<std::size_t>(n, kNames.size() - (k - 1) * n));
        all.insert(all.end(), anchors.begin(), anchors.end());
        EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n"));
      }
      EXPECT_EQ(all, kNames);
      const std::string& index = files.at("in.stp.htm");
      EXPECT_NE(index.find("<A HREF='in.stp-" + std::to_string(count) + ".htm'>Page " +
                           std::to_string(count) + "</A>"),
                std::string::npos);
      EXPECT_EQ(index.find("END-ISO-10303-21"), std::string::npos);
      EXPECT_NE(files.at("in.stp-" + std::to_string(count) + ".htm").find("END-ISO-10303-21"),
                std::string::npos)
          << "the file's end stays on the last page";
      EXPECT_EQ(index.find("<TABLE CLASS='types'>") != std::string::npos, o.typeIndex);
    }
  }
}

// The links themselves: a reference, a back-reference and an index entry to another page name
// it; one on the same page stays an anchor of the page.
TEST_F(PagedDocument, LinksNameThePageOfTheirTarget) {
  parvane.window.controls["chkBackLinks"].checked = true;
  parvane.window.controls["chkTypeIndex"].checked = true;
  Pages(2);
  const std::string path = WriteStep("in.stp", {"#1=A(#3);", "#2=B(#1);", "#3=C(#2,#1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  const std::string page1 = ReadBytes(Path("in.stp-1.htm"));
  const std::string page2 = ReadBytes(Path("in.stp-2.htm"));
  const std::string index = ReadBytes(Path("in.stp.htm"));
  EXPECT_NE(page1.find("(<A HREF='in.stp-2.htm##3'>#3</A>)"), std::string::npos);
  EXPECT_NE(page1.find("(<A HREF='##1'>#1</A>)"), std::string::npos);
  EXPECT_NE(page1.find("<I>used by</I> <A HREF='##2'>#2</A> <A HREF='in.stp-2.htm##3'>#3</A>"),
            std::string::npos);
  EXPECT_NE(page2.find("<I>used by</I> <A HREF='in.stp-1.htm##1'>#1</A>"), std::string::npos);
  EXPECT_NE(page2.find("<A HREF='in.stp.htm'>Index</A> | Page 2 of 2 | <A "
                       "HREF='in.stp-1.htm'>Previous</A><BR>"),
            std::string::npos);
  EXPECT_NE(index.find("<A HREF='in.stp-1.htm'>Page 1</A>: <A HREF='in.stp-1.htm##1'>#1</A> - "
                       "<A HREF='in.stp-1.htm##2'>#2</A><BR>\r\n<A HREF='in.stp-2.htm'>Page 2</A>"),
            std::string::npos);
  EXPECT_NE(index.find("<A HREF='in.stp-2.htm##3'>#3</A>"), std::string::npos) << "type index";
}

// More than fifty referrers across pages: the rest stands at the end of the page of the
// instance they refer to, and each links to its own page.
TEST_F(PagedDocument, MoreListsStayWithTheirInstance) {
  parvane.window.controls["chkBackLinks"].checked = true;
  Pages(40);
  std::vector<std::string> data = {"#1=P(0.);"};
  for (int i = 2; i <= 121; ++i) data.push_back("#" + std::to_string(i) + "=Q(#1);");
  const std::string path = WriteStep("in.stp", data);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  const std::map<std::string, std::string> files = Written();
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(UnresolvedLinksAcross(files), std::vector<std::string>{});
  const std::string& page1 = files.at("in.stp-1.htm");
  EXPECT_NE(page1.find(" <A HREF='#more#1'>and 70 more</A>"), std::string::npos);
  EXPECT_NE(page1.find("<A NAME='more#1'></A><I>#1 is also used by</I> <A "
                       "HREF='in.stp-2.htm##52'>#52</A>"),
            std::string::npos);
}

// A file without records: the index page alone, saying so.
TEST_F(PagedDocument, NoRecordsMakeAnIndexPageAlone) {
  Pages(10);
  const std::string path = WriteStep("in.stp", {});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  const std::map<std::string, std::string> files = Written();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files.at("in.stp.htm").find("<I>No instances</I>"), std::string::npos);
}

// An earlier, longer set: its pages beyond the new count go once the new set is in place; a
// file that does not continue the series stays.
TEST_F(PagedDocument, StalePagesOfALongerSetGo) {
  for (const char* name : {"in.stp.htm", "in.stp-1.htm", "in.stp-2.htm", "in.stp-3.htm",
                           "in.stp-4.htm", "in.stp-6.htm"})
    WriteBytes(Path(name), "old");
  Pages(4);
  const std::string path = WriteStep("in.stp", kData);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : Written()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"in.stp-1.htm", "in.stp-2.htm", "in.stp-6.htm",
                                             "in.stp.htm"}));
  EXPECT_EQ(ReadBytes(Path("in.stp-6.htm")), "old");
}

// A full disk on any page, a folder that cannot be written and a cancel on a later page leave
// no file and no temporary, and an earlier set as it was.
TEST_F(PagedDocument, FailureAndCancelLeaveTheEarlierSetWhole) {
  const std::map<std::string, std::string> before = {
      {"in.stp.htm", "old index"}, {"in.stp-1.htm", "old 1"}, {"in.stp-2.htm", "old 2"}};
  static int syncs = 0;
  static int failAt = 0;
  const FileCalls& system = SystemFileCalls();
  const FileCalls failingSync{system.write, system.flush,
                              [](std::FILE* file) {
                                if (++syncs == failAt) {
                                  errno = ENOSPC;
                                  return -1;
                                }
                                return SystemFileCalls().sync(file);
                              },
                              system.close};
  WriteBytes(parvane.state.ProgramDir + "/default.css", "b { }\r\n");  // nothing else is synced
  for (int at = 1; at <= 4; ++at) {  // the index page and each of the three pages
    SCOPED_TRACE(at);
    for (const auto& [name, bytes] : before) WriteBytes(Path(name), bytes);
    syncs = 0;
    failAt = at;
    Pages(3);
    const std::string path = WriteStep("in.stp", kData);
    ASSERT_TRUE(parvane.OpenFileForConversion(path));
    {
      ScopedFileCalls failing(failingSync);
      EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::OutputError);
    }
    EXPECT_TRUE(platform.messages.back().text.ends_with("No space left on device"))
        << platform.messages.back().text;
    EXPECT_EQ(Written(), before);
  }

  // Cancelled while the second page is written.
  for (const auto& [name, bytes] : before) WriteBytes(Path(name), bytes);
  std::vector<std::string> data;
  for (int i = 1; i <= 3000; ++i) data.push_back("#" + std::to_string(i) + "=A(#1);");
  Pages(1000);
  const std::string path = WriteStep("in.stp", data);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  platform.onDoEvents = [&](int) {
    if (std::any_of(std::filesystem::directory_iterator(dir), {}, [](const auto& e) {
          return e.path().filename().string().starts_with("in.stp-2.htm.");
        }))
      parvane.cmdCancel2_Click();
  };
  platform.tickStep = 50;
  EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::Aborted);
  EXPECT_EQ(Written(), before);
}

// No writable folder: refused before anything is written.
TEST_F(PagedDocument, UnwritableFolderLeavesNothing) {
  Pages(2);
  const std::string path = WriteStep("in.stp", kData);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  parvane.state.HtmlTarget = Path("missing/out.htm");
  EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::OutputError);
  EXPECT_EQ(Written(), (std::map<std::string, std::string>{}));
}

// The set goes in together: when one file cannot take its place, those already placed get
// their old files back (or go where there was none).
TEST(InstallTogether, OneFailureUndoesTheOthers) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "parvane-install-together";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.htm").string(), b = (dir / "b.htm").string(),
                    c = (dir / "c.htm").string();
  WriteFileBytes(a, "old a");
  ReplacingFile fa, fb, fc;
  ASSERT_TRUE(fa.Open(a) && fb.Open(b) && fc.Open(c));
  fa.Write("new a");
  fb.Write("new b");
  fc.Write("new c");
  ASSERT_TRUE(fa.Finish() && fb.Finish() && fc.Finish());
  std::filesystem::remove(fc.TemporaryPath());  // taken away: c cannot take its place
  EXPECT_NE(InstallTogether({&fa, &fb, &fc}), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"a.htm"});
  EXPECT_EQ(ReadFileBytes(a), "old a");

  ASSERT_TRUE(fa.Open(a) && fb.Open(b));
  fa.Write("new a");
  fb.Write("new b");
  ASSERT_TRUE(fa.Finish() && fb.Finish());
  EXPECT_EQ(InstallTogether({&fa, &fb}), "");
  EXPECT_EQ(ReadFileBytes(a), "new a");
  EXPECT_EQ(ReadFileBytes(b), "new b");
  names.clear();
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.htm", "b.htm"}));
  std::filesystem::remove_all(dir);
}

TEST(PageSize, WholeNumbersOfAtLeastOne) {
  EXPECT_EQ(ParsePageSize("50000"), 50000u);
  EXPECT_EQ(ParsePageSize(" 1 "), 1u);
  for (const char* bad : {"", "0", "-3", "+3", "x", "12x", "1.5", "99999999999999999999999"})
    EXPECT_EQ(ParsePageSize(bad), 0u) << bad;
}

// The window: the option and its number go to the conversion; a bad number is refused with a
// message and writes nothing; a file over 50 MB checks the option and says why.
TEST_F(PagedDocument, WindowOptionAndProposal) {
  EXPECT_FALSE(parvane.window.controls["chkPages"].checked);
  EXPECT_FALSE(parvane.window.controls["txtPageSize"].enabled);
  EXPECT_EQ(parvane.window.Text("txtPageSize"), "50000");
  parvane.chkPages_Click(true);
  EXPECT_TRUE(parvane.window.controls["txtPageSize"].enabled);
  parvane.txtPageSize_Change("0");
  EXPECT_EQ(parvane.window.Text("lblPages"), parvanetext::kPageSizeWrong);
  const std::string path = WriteStep("in.stp", kData);
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::Cancelled);
  EXPECT_EQ(platform.messages.back().text, parvanetext::kPageSizeWrong);
  EXPECT_EQ(Written(), (std::map<std::string, std::string>{}));
}

// A file over 50 MB (as its size is told) checks the option and says why; the command line
// writes what it is told.
TEST(PagesProposal, FilesOverFiftyMegabytes) {
  struct Sized : FakePlatform {
    FileFacts GetFileFacts(const std::string& path) override {
      FileFacts facts = FakePlatform::GetFileFacts(path);
      facts.length += extra;
      return facts;
    }
    std::int64_t extra = 0;
  };
  TempDir dir;
  const std::string path = dir.path() + "/in.stp";
  WriteFileBytes(path, "ISO-10303-21;\r\nDATA;\r\n#1=A(1);\r\nENDSEC;\r\n"
                                   "END-ISO-10303-21;\r\n");
  for (const bool window : {true, false}) {
    for (const std::int64_t extra : {std::int64_t{0}, kPagesProposedAbove}) {
      Sized platform;
      platform.extra = extra;
      Parvane parvane(platform);
      parvane.state.ProposePages = window;
      ASSERT_TRUE(parvane.OpenFileForConversion(path));
      const bool proposed = window && extra > 0;
      EXPECT_EQ(parvane.window.controls["chkPages"].checked, proposed);
      EXPECT_EQ(parvane.window.controls["txtPageSize"].enabled, proposed);
      EXPECT_EQ(parvane.window.Text("lblPages"), proposed ? parvanetext::kPagesProposed : "");
    }
  }
}

TEST(PagesCommandLine, NumberIsCheckedAndPassedOn) {
  BatchOptions o;
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp", "--pages", "7"}, o), "");
  EXPECT_EQ(o.pages, 7u);
  for (const char* bad : {"0", "-1", "many", "3x"}) {
    BatchOptions wrong;
    EXPECT_EQ(ParseBatchArguments({"--html", "a.stp", "--pages", bad}, wrong),
              std::string("--pages needs a whole number of instances per page, at least 1: ") +
                  bad);
  }
  BatchOptions missing;
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp", "--pages"}, missing),
            "--pages needs the number of instances per page.");
  EXPECT_NE(BatchUsage().find("--pages N"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing
