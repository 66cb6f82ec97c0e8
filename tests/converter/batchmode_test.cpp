// The command line without a window: arguments, exit codes, what is printed and what is left.
#include "converter/batchmode.h"

#include <sstream>

#include "converter/convertfixture.h"

namespace quorvel::testing {
namespace {

TEST(BatchArguments, Parse) {
  BatchOptions o;
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp", "-o", "b.htm", "--merge-lines",
                                 "--remove-comments", "--strip-spaces", "--styles"},
                                o),
            "");
  EXPECT_EQ(o.input, "a.stp");
  EXPECT_EQ(o.output, "b.htm");
  EXPECT_TRUE(o.merge && o.removeComments && o.styles);
  EXPECT_FALSE(o.keepSpaces);

  BatchOptions d;
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp"}, d), "");
  EXPECT_TRUE(d.keepSpaces);
  EXPECT_FALSE(d.merge || d.removeComments || d.styles);

  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--html"},
                                             {"--html", "a", "-o"},
                                             {"--html", "a", "--bogus"},
                                             {"--html", "a", "--remove-comments"},
                                             {"-o", "x"}}) {
    BatchOptions b;
    EXPECT_NE(ParseBatchArguments(bad, b), "") << bad.back();
  }
  EXPECT_TRUE(IsBatchCommandLine({"--help"}));
  EXPECT_FALSE(IsBatchCommandLine({"part.stp"}));

  // Any option leaves the window alone: the version is printed, a wrong one gets the usage.
  BatchOptions v;
  EXPECT_TRUE(IsBatchCommandLine({"--version"}));
  EXPECT_EQ(ParseBatchArguments({"--version"}, v), "");
  EXPECT_TRUE(v.version);
  BatchOptions u;
  EXPECT_TRUE(IsBatchCommandLine({"--bogus", "part.stp"}));
  EXPECT_EQ(ParseBatchArguments({"--bogus", "part.stp"}, u), "Unknown argument: --bogus");
  EXPECT_EQ(ParseBatchArguments({"part.stp", "--styles"}, u),
            "Unexpected argument: part.stp (to convert it without a window: --html part.stp)");
}

using BatchRun = ConvertFixture;

TEST_F(BatchRun, ConvertsAndPrintsOnlyTheSuccessMessage) {
  BatchOptions o;
  o.input = WriteStep("in.stp", {"#12=CARTESIAN_POINT('',(0.,0.,#3));"});
  o.output = Path("out.htm");
  o.styles = true;
  std::ostringstream err;
  BatchPlatform batch(err, false);
  batch.readSetting = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "ParvaneDir") return (dir / "prog").string();
    return std::nullopt;
  };
  EXPECT_EQ(RunBatch(o, batch), 0);
  EXPECT_EQ(err.str(),
            "Jeez, that was fast ... it took me less than a second to create the HTML file!\n");
  EXPECT_NE(ReadBytes(Path("out.htm")).find("<FONT CLASS='misc'><A HREF='##3'>#3</A></FONT>"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "prog" / "default.css"));
}

TEST_F(BatchRun, UnixFileWithMergeLines) {
  WriteBytes(Path("u.stp"), "ISO-10303-21;\nDATA;\n#1=A(1,\n2);\nENDSEC;\nEND-ISO-10303-21;\n");
  BatchOptions o;
  o.input = Path("u.stp");
  o.merge = true;
  std::ostringstream err;
  BatchPlatform batch(err, false);
  EXPECT_EQ(RunBatch(o, batch), 0);
  EXPECT_NE(err.str().find("Do you wish to merge split lines during the conversion?\nYes"),
            std::string::npos);
  EXPECT_NE(ReadBytes(Path("u.stp.htm")).find("#1=<FONT CLASS='entity'>A</FONT>(1,2);<BR>"),
            std::string::npos);
}

TEST_F(BatchRun, FailuresExitNonZeroAndLeaveNothing) {
  struct Case {
    std::string input, output, message;
  };
  WriteBytes(Path("plain.txt"), "not a step file\r\n");
  const std::string good = WriteStep("good.stp", {"#1=A(1);"});
  for (const Case& c : std::vector<Case>{
           {Path("none.stp"), Path("none.htm"), "That file does not exist.\n"},
           {Path("plain.txt"), Path("plain.htm"),
            "Sorry, this file doesn't seem to be a valid STEP file.\n"},
           {good, Path("no/such/dir.htm"),
            "Error accessing the output file. Please make sure that you have write access to the "
            "target directory, and, in case you want to overwrite an existing file, it is not "
            "write-protected.\n"}}) {
    BatchOptions o;
    o.input = c.input;
    o.output = c.output;
    std::ostringstream err;
    BatchPlatform batch(err, false);
    EXPECT_EQ(RunBatch(o, batch), 1) << c.input;
    EXPECT_EQ(err.str(), c.message);
    EXPECT_FALSE(std::filesystem::exists(c.output));
  }
}

}  // namespace
}  // namespace quorvel::testing
