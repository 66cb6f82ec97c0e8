// Loading a file for conversion: the checks L1-L4, the line-feed copy with and without merging,
// and the state the window is left in.
#include "converter/convertfixture.h"

namespace quorvel::testing {
namespace {

using FileLoading = ConvertFixture;

// WriteStep ends its lines in CR LF, so the question about merging split lines does not come up;
// the empty message list at the end shows that.
TEST_F(FileLoading, ReadyStateAfterLoading) {
  const std::string path = WriteStep("part.stp", {"#1=A(1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  // Four lines before the data, one data line and two closing lines: 4 + 1 + 2 = 7.
  EXPECT_EQ(parvane.state.LineCount, 7);
  EXPECT_EQ(parvane.state.CurrentFileName, "part.stp");
  EXPECT_EQ(parvane.window.Text("lblDateiname"), "part.stp (7 lines)");
  EXPECT_EQ(parvane.window.caption, "Parvane - part.stp");
  EXPECT_EQ(parvane.window.panels["Status"], "Ready for conversion...");
  EXPECT_TRUE(parvane.window.controls["cmdConvert"].enabled);
  EXPECT_TRUE(parvane.window.controls["mnuCreateHtml"].enabled);
  EXPECT_FALSE(parvane.window.controls["cmdCancel1"].visible);
  EXPECT_EQ(parvane.state.BytesRead, 0);
  EXPECT_TRUE(platform.messages.empty());
}

// The name becomes the suffix of the test name, so it has to be unique and made of letters, digits
// or underscores. The content is a std::string and not a char pointer because one case holds NUL
// bytes.
struct FailureCase {
  const char* name;
  std::string content;  // nothing written when empty
  const char* message;
};

// ConvertFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoadFailures : public ConvertFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailures, LeaveNoFileLoaded) {
  const std::string path = Path("f.stp");
  // SetUp leaves the scratch folder without f.stp, so skipping the write is what makes the Missing
  // case.
  if (!GetParam().content.empty()) WriteBytes(path, GetParam().content);
  EXPECT_FALSE(parvane.OpenFileForConversion(path));
  EXPECT_EQ(platform.OnlyMessage(), GetParam().message);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(platform.messages[0].title, "Parvane");
  EXPECT_EQ(parvane.window.Text("lblDateiname"), "(None)");
  EXPECT_EQ(parvane.window.panels["Status"], "No STEP file loaded.");
  EXPECT_EQ(parvane.window.caption, "Parvane");
  EXPECT_FALSE(parvane.window.controls["cmdConvert"].enabled);
  EXPECT_TRUE(parvane.window.controls["cmdDateiOeffnen"].enabled);
  EXPECT_TRUE(parvane.window.controls["mnuFile"].enabled);
  EXPECT_EQ(parvane.state.BytesRead, 0);  // no estimate keeps overwriting the status
}

// EndsAtEndsec starts correctly but has no END-ISO-10303-21; line, and UnclosedSignature opens a
// section after that marker with no ENDSEC; to close it. Binary passes its length because the text
// holds NUL bytes: without the 13, the string would stop after its first four characters. Its
// literal is split after \x7f since E is a hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailures,
    ::testing::Values(FailureCase{"Missing", "", "That file does not exist."},
                      FailureCase{"NotPart21", "Hello world;\r\n",
                                  "Sorry, this file doesn't seem to be a valid STEP file."},
                      FailureCase{"EndsAtEndsec",
                                  "ISO-10303-21;\r\nDATA;\r\n#1=A(1);\r\nENDSEC;\r\n",
                                  "Sorry, this file doesn't seem to be a valid STEP file."},
                      FailureCase{"UnclosedSignature",
                                  "ISO-10303-21;\r\nEND-ISO-10303-21;\r\nSIGNATURE;\r\n",
                                  "Sorry, this file doesn't seem to be a valid STEP file."},
                      FailureCase{"Binary",
                                  std::string("\x7f"
                                              "ELF\0\0\x01\x02\r\n\xff\xfe;",
                                              13),
                                  "Sorry, this file doesn't seem to be a valid STEP file."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Only the first line ends in a semicolon, and that is enough to be accepted. EndsAtEndsec above
// is refused because its last such line is ENDSEC; with no end marker after it.
TEST_F(FileLoading, LastTerminatedLineMayBeTheFirstLine) {
  WriteBytes(Path("odd.stp"), "ISO-10303-21;\r\nno end here\r\n");
  EXPECT_TRUE(parvane.OpenFileForConversion(Path("odd.stp")));
}

TEST_F(FileLoading, CancelDuringLoadingPass) {
  const std::string path = WriteStep("big.stp", std::vector<std::string>(500, "#1=A(1);"));
  platform.tickStep = 50;  // every line is a time slice
  // The click comes from inside DoEvents, so it arrives while OpenFileForConversion is still
  // running, as a real click would.
  platform.onDoEvents = [&](int n) {
    if (n == 3) parvane.cmdCancel1_Click();
  };
  EXPECT_FALSE(parvane.OpenFileForConversion(path));
  EXPECT_EQ(platform.OnlyMessage(), "File import aborted.");
  // A request left set could end the next load as soon as it starts.
  EXPECT_FALSE(parvane.state.AbortRequested);
  EXPECT_EQ(parvane.state.LineCount, 0);
  EXPECT_EQ(parvane.window.progress["barFileBar"], 0);
  // A timer tick after the abort must find no running pass, or it could write progress over the
  // status text.
  parvane.tmrConvert_Timer();
  EXPECT_EQ(parvane.window.panels["Status"], "No STEP file loaded.");
}

// A first load succeeds so that there is a file to lose; cancelling the dialog must leave StepFile
// and the enabled button as they were.
TEST_F(FileLoading, OpenDialogCancelKeepsThePreviousFile) {
  const std::string path = WriteStep("a.stp", {});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  parvane.cmdDateiOeffnen_Click();  // no dialog answer: cancelled
  EXPECT_EQ(parvane.state.StepFile, path);
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Open a STEP File for Conversion");
  EXPECT_TRUE(parvane.window.controls["cmdConvert"].enabled);
}

// Both records are split over lines. One empty line stands between them and one inside #2, because
// merging treats the two differently.
const char kUnixFile[] =
    "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#1=A(1,\n2);\n\n#2=B(\n\n3);\nENDSEC;\n"
    "END-ISO-10303-21;\n";

TEST_F(FileLoading, UnixLineFeedsAnsweredNoKeepPhysicalLines) {
  WriteBytes(Path("u.stp"), kUnixFile);
  platform.msgAnswers = {MsgResult::No};
  ASSERT_TRUE(parvane.OpenFileForConversion(Path("u.stp")));
  EXPECT_EQ(platform.messages[0].text,
            "Parvane has detected that the file you selected contains Unix-type line feeds. It "
            "will now be converted and saved in DOS format (" +
                CopyOf("u.stp") + "). Do you wish to merge split lines during the conversion?");
  // A No is stored as 7 and a Yes, in the next test, as 6.
  EXPECT_EQ(parvane.state.MergeAnswer, 7);
  EXPECT_EQ(parvane.state.StepFile, CopyOf("u.stp"));
  EXPECT_EQ(parvane.state.ChosenFile, Path("u.stp"));
  // Each line feed becomes CR LF, and what follows the last one is written as a line too. Here
  // that is empty text, hence the second CR LF at the end.
  EXPECT_EQ(ReadBytes(CopyOf("u.stp")),
            "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=A(1,\r\n2);\r\n\r\n#2=B(\r\n\r\n3);"
            "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n\r\n");
  EXPECT_EQ(parvane.window.caption, "Parvane - u.stp");
  // StepFile now points into the cache folder, so the output name is built from ChosenFile to put
  // the document beside the user's own file.
  EXPECT_EQ(Parvane::HtmlNameFor(parvane.state.ChosenFile), Path("u.stp.htm"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2)
      << "only the file and the folder of the style sheet";
}

// No answer is scripted, and the fake platform then answers Yes. The added tail has no line feed
// and no semicolon, so it tests the end of the input.
TEST_F(FileLoading, UnixLineFeedsAnsweredYesJoinRecords) {
  WriteBytes(Path("u.stp"), std::string(kUnixFile) + "#9=TAIL(");
  ASSERT_TRUE(parvane.OpenFileForConversion(Path("u.stp")));
  EXPECT_EQ(parvane.state.MergeAnswer, 6);
  EXPECT_EQ(parvane.window.panels["Status"], "Ready for conversion...");
  // The empty line inside #2 does not cut it; text after the last line feed is kept.
  EXPECT_EQ(ReadBytes(CopyOf("u.stp")),
            "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=A(1,2);\r\n\r\n#2=B(3);\r\n"
            "ENDSEC;\r\nEND-ISO-10303-21;\r\n#9=TAIL(\r\n");
}

// The copy of an unchanged file is used without asking; a file replaced by an older one is
// asked about and copied again.
TEST_F(FileLoading, CopyOfTheSameFileIsUsedWithoutAsking) {
  WriteBytes(Path("u.stp"), kUnixFile);
  ASSERT_TRUE(parvane.OpenFileForConversion(Path("u.stp")));
  // Clears the question asked by the first load, so that the check below sees only the second.
  platform.messages.clear();
  ASSERT_TRUE(parvane.OpenFileForConversion(Path("u.stp")));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(parvane.state.StepFile, CopyOf("u.stp"));
  // Merged, the file has nine lines, the empty one between the records included, and the empty
  // text after the last line feed makes ten.
  EXPECT_EQ(parvane.state.LineCount, 10);
  EXPECT_EQ(parvane.window.Text("lblDateiname"), "u.stp (10 lines)");

  const auto made = std::filesystem::last_write_time(Path("u.stp"));
  WriteBytes(Path("u.stp"), "ISO-10303-21;\nEND-ISO-10303-21;\n");
  // The new file is dated two days before the old one. A check that only asked whether the source
  // is newer than its copy would go on using the stale copy.
  std::filesystem::last_write_time(Path("u.stp"), made - std::chrono::hours(48));
  ASSERT_TRUE(parvane.OpenFileForConversion(Path("u.stp")));
  EXPECT_EQ(platform.messages.size(), 1u) << "the merge question again";
  // Two lines and the empty text after the last line feed; a reused copy would still give 10.
  EXPECT_EQ(parvane.state.LineCount, 3);
}

// The counterpart of UnclosedSignature: text after the end marker is accepted once ENDSEC; closes
// the section.
TEST_F(FileLoading, SignatureSectionAfterTheEndMarker) {
  WriteBytes(Path("s.stp"),
             "ISO-10303-21;\r\nDATA;\r\n#1=A(1);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"
             "SIGNATURE;\r\nMIIX+/=\r\nENDSEC;\r\n");
  EXPECT_TRUE(parvane.OpenFileForConversion(Path("s.stp"))) << platform.OnlyMessage();
}

TEST_F(FileLoading, CopyThatCannotBeWrittenSaysSo) {
  WriteBytes(Path("plain"), "x");
  // A regular file stands where a folder is needed, so the cache folder cannot be created below
  // it.
  platform.cacheDirectory = Path("plain") + "/cache";
  WriteBytes(Path("u.stp"), kUnixFile);
  EXPECT_FALSE(parvane.OpenFileForConversion(Path("u.stp")));
  // The merge question comes first, so the error is the second message; the ASSERT also keeps the
  // index below in range.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, LineFeedCopyNotWritten(platform.cacheDirectory));
  EXPECT_EQ(platform.messages[1].title, "Parvane");
  EXPECT_EQ(parvane.window.panels["Status"], "No STEP file loaded.");
}

TEST_F(FileLoading, CancelDuringLineFeedConversionLeavesNoCopy) {
  std::string big = "ISO-10303-21;\n";
  for (int i = 0; i < 400; ++i) big += "#1=A(1);\n";
  big += "END-ISO-10303-21;\n";
  WriteBytes(Path("u.stp"), big);
  platform.tickStep = 50;
  platform.onDoEvents = [&](int n) {
    if (n == 2) parvane.cmdCancel1_Click();
  };
  EXPECT_FALSE(parvane.OpenFileForConversion(Path("u.stp")));
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, "Line feed conversion aborted.");
  // A partial copy left behind could be taken for a finished one by a later load, which uses a
  // matching copy without asking.
  EXPECT_FALSE(std::filesystem::exists(CopyOf("u.stp")));
  EXPECT_FALSE(parvane.state.AbortRequested);
  EXPECT_EQ(parvane.window.panels["Status"], "No STEP file loaded.");
  EXPECT_EQ(parvane.state.UnitsDone, 0);
}

}  // namespace
}  // namespace quorvel::testing
