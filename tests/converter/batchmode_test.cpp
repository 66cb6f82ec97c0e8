// The command line without a window: arguments, exit codes, what is printed and what is left.
#include "converter/batchmode.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <sstream>

#include "converter/convertfixture.h"
#include "platform/replacingfile.h"

namespace quorvel::testing {
namespace {

TEST(BatchArguments, Parse) {
  BatchOptions o;
  // An empty string means success; otherwise the result is the message for the user.
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp", "-o", "b.htm", "--merge-lines",
                                 "--remove-comments", "--strip-spaces", "--styles", "--type-index",
                                 "--back-links"},
                                o),
            "");
  EXPECT_EQ(o.input, "a.stp");
  EXPECT_EQ(o.output, "b.htm");
  EXPECT_TRUE(o.merge && o.removeComments && o.styles && o.typeIndex && o.backLinks);
  // --strip-spaces is the one switch that turns an option off: keepSpaces is true by default, as
  // the next case shows.
  EXPECT_FALSE(o.keepSpaces);

  BatchOptions d;
  EXPECT_EQ(ParseBatchArguments({"--html", "a.stp"}, d), "");
  EXPECT_TRUE(d.keepSpaces);
  EXPECT_FALSE(d.merge || d.removeComments || d.styles || d.typeIndex || d.backLinks);

  // In turn: no input, -o without a name, an unknown switch, --remove-comments without the
  // --merge-lines that went with it above, and an output without --html.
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
  // A bare file name is meant for the window, so it does not count as a batch call.
  EXPECT_FALSE(IsBatchCommandLine({"part.stp"}));

  // Any option leaves the window alone: the version is printed, a wrong one gets the usage.
  BatchOptions v;
  EXPECT_TRUE(IsBatchCommandLine({"--version"}));
  EXPECT_EQ(ParseBatchArguments({"--version"}, v), "");
  EXPECT_TRUE(v.version);
  BatchOptions u;
  EXPECT_TRUE(IsBatchCommandLine({"--bogus", "part.stp"}));
  EXPECT_EQ(ParseBatchArguments({"--bogus", "part.stp"}, u), "Unknown argument: --bogus");
  // Parsing stops at the first argument it cannot use, here the file name, although --styles is
  // valid. The message tells how to convert that file.
  EXPECT_EQ(ParseBatchArguments({"part.stp", "--styles"}, u),
            "Unexpected argument: part.stp (to convert it without a window: --html part.stp)");
}

using BatchRun = ConvertFixture;

TEST_F(BatchRun, ConvertsAndPrintsNothing) {
  BatchOptions o;
  o.input = WriteStep("in.stp", {"#12=CARTESIAN_POINT('',(0.,0.,#3));"});
  o.output = Path("out.htm");
  o.styles = true;
  o.typeIndex = true;
  std::ostringstream err;
  BatchPlatform batch(err, false);
  batch.cacheDirectory = platform.CacheDirectory();
  // Only ParvaneDir has a value, every other setting counts as absent. The style sheet is expected
  // in that directory at the end of the test.
  batch.readSetting = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "ParvaneDir") return (dir / "prog").string();
    return std::nullopt;
  };
  EXPECT_EQ(RunBatch(o, batch), 0);
  EXPECT_EQ(err.str(), "");
  // #3 has no record in the input, yet the reference becomes a link.
  EXPECT_NE(ReadBytes(Path("out.htm")).find("<FONT CLASS='misc'><A HREF='##3'>#3</A></FONT>"),
            std::string::npos);
  EXPECT_NE(ReadBytes(Path("out.htm")).find("<SUMMARY>CARTESIAN_POINT</SUMMARY>"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "prog" / "default.css"));
}

TEST_F(BatchRun, UnixFileWithMergeLines) {
  // Plain line feeds and a record split over two lines, so the run has to go through the line-feed
  // copy and also has something to merge.
  WriteBytes(Path("u.stp"), "ISO-10303-21;\nDATA;\n#1=A(1,\n2);\nENDSEC;\nEND-ISO-10303-21;\n");
  // No output is set, so the document is expected beside the input under its name plus .htm.
  BatchOptions o;
  o.input = Path("u.stp");
  o.merge = true;
  std::ostringstream err;
  BatchPlatform batch(err, false);
  batch.cacheDirectory = platform.CacheDirectory();
  EXPECT_EQ(RunBatch(o, batch), 0);
  // The question says where the copy goes, and the answer the option gave.
  EXPECT_NE(err.str().find("(" + CopyOf("u.stp") +
                           "). Do you wish to merge split lines during the conversion?\nYes"),
            std::string::npos)
      << err.str();
  // The two halves of the record have become one line, (1,2).
  EXPECT_NE(ReadBytes(Path("u.stp.htm")).find("#1=<FONT CLASS='entity'>A</FONT>(1,2);<BR>"),
            std::string::npos);
}

TEST_F(BatchRun, FailuresExitNonZeroAndLeaveNothing) {
  struct Case {
    std::string input, output, message;
  };
  WriteBytes(Path("plain.txt"), "not a step file\r\n");
  // This input converts, so the third case can fail through its output path alone.
  const std::string good = WriteStep("good.stp", {"#1=A(1);"});
  // One failure for each stage: finding the input, recognising it, opening the output. The whole
  // text is compared, so any extra message breaks the test; the last one ends with the path and
  // the system's reason.
  for (const Case& c : std::vector<Case>{
           {Path("none.stp"), Path("none.htm"), "That file does not exist.\n"},
           {Path("plain.txt"), Path("plain.htm"),
            "Sorry, this file doesn't seem to be a valid STEP file.\n"},
           {good, Path("no/such/dir.htm"),
            "Error accessing the output file. Please make sure that you have write access to the "
            "target directory, and, in case you want to overwrite an existing file, it is not "
            "write-protected.\n\n" +
                Path("no/such/dir.htm") + ": No such file or directory\n"}}) {
    BatchOptions o;
    o.input = c.input;
    o.output = c.output;
    std::ostringstream err;
    BatchPlatform batch(err, false);
    batch.cacheDirectory = platform.CacheDirectory();
    EXPECT_EQ(RunBatch(o, batch), 1) << c.input;
    EXPECT_EQ(err.str(), c.message);
    EXPECT_FALSE(std::filesystem::exists(c.output));
  }
}

// The document may never replace the user's file: not the chosen file, not the line-feed copy
// read in its place, not a link to either.
TEST_F(BatchRun, OutputThatIsTheInputIsRefused) {
  // Line feeds again, because only then is a copy read in place of the input, and that copy is one
  // of the outputs tried below.
  const std::string unixText = "ISO-10303-21;\nDATA;\n#1=A(1);\nENDSEC;\nEND-ISO-10303-21;\n";
  WriteBytes(Path("u.stp"), unixText);
  std::filesystem::create_symlink(Path("u.stp"), Path("link.htm"));
  std::filesystem::create_hard_link(Path("u.stp"), Path("hard.htm"));
  // Five ways to reach a file that is being read: its own path, the copy, a symbolic link, a hard
  // link and another spelling of the path. Comparing path strings would miss most of them.
  for (const std::string& output : {Path("u.stp"), CopyOf("u.stp"), Path("link.htm"),
                                    Path("hard.htm"), (dir / "." / "u.stp").string()}) {
    BatchOptions o;
    o.input = Path("u.stp");
    o.output = output;
    o.merge = true;
    std::ostringstream err;
    BatchPlatform batch(err, false);
    batch.cacheDirectory = platform.CacheDirectory();
    EXPECT_EQ(RunBatch(o, batch), 1) << output;
    EXPECT_NE(err.str().find("Error accessing the output file."), std::string::npos) << output;
    // Checked after every round, since the next round reads the same input again.
    EXPECT_EQ(ReadBytes(Path("u.stp")), unixText) << output;
  }
  // Refusing the output must not have replaced the link by a file either.
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.htm")));
}

TEST_F(BatchRun, DocumentReplacesTheTargetOnlyWhenComplete) {
  const std::string input = WriteStep("in.stp", {"#1=A(1);"});
  WriteBytes(Path("old.htm"), "old document");
  WriteBytes(Path("elsewhere.htm"), "old document");
  std::filesystem::create_symlink(Path("elsewhere.htm"), Path("link.htm"));
  // One target is a plain file, the other a link to a file; both hold an old document that has to
  // be replaced.
  for (const std::string& output : {Path("old.htm"), Path("link.htm")}) {
    BatchOptions o;
    o.input = input;
    o.output = output;
    std::ostringstream err;
    BatchPlatform batch(err, false);
    batch.cacheDirectory = platform.CacheDirectory();
    ASSERT_EQ(RunBatch(o, batch), 0) << err.str();
  }
  // The closing tag is the last thing in a document, so this shows that it is complete.
  EXPECT_TRUE(ReadBytes(Path("old.htm")).ends_with("</HTML>\r\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.htm"))) << "a link stays a link";
  // The new document has gone through the link into the file it points to.
  EXPECT_TRUE(ReadBytes(Path("elsewhere.htm")).ends_with("</HTML>\r\n"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // A directory iterator has no fixed order, so the names are sorted before the comparison. The
  // exact list also shows that no temporary file stayed behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"elsewhere.htm", "in.stp", "link.htm", "old.htm", "prog"}));
}

// A full disk fails the conversion with the file and the cause and leaves the old document; what
// a killed run left beside the target goes with the next conversion to it.
TEST_F(BatchRun, FullDiskKeepsTheOldDocumentAndKilledRunsAreCleanedUp) {
  const std::string input = WriteStep("in.stp", {"#1=A(1);"});
  WriteBytes(Path("out.htm"), "old document");
  // Stands for the leftover of a killed run: the target's name, a further part and .part.
  WriteBytes(Path("out.htm.4f00aa.part"), std::string(5000, 'k'));
  BatchOptions o;
  o.input = input;
  o.output = Path("out.htm");
  const FileCalls& system = SystemFileCalls();
  // Only the second call is replaced; write, sync and close stay the real ones, so the data is
  // accepted and the failure shows up late.
  const FileCalls fullDisk{system.write,
                           [](std::FILE*) {
                             // The cause has to be in errno before the return, as the expected
                             // message ends with the system's text for it.
                             errno = ENOSPC;
                             return EOF;
                           },
                           system.sync, system.close};
  {
    // Lives only as long as this block, so the listing below is made after it has gone.
    ScopedFileCalls failing(fullDisk);
    std::ostringstream err;
    BatchPlatform batch(err, false);
    batch.cacheDirectory = platform.CacheDirectory();
    EXPECT_EQ(RunBatch(o, batch), 1);
    EXPECT_TRUE(err.str().ends_with("\n\n" + Path("out.htm") + ": No space left on device\n"))
        << err.str();
    EXPECT_EQ(ReadBytes(Path("out.htm")), "old document");
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Neither the old leftover nor an unfinished file of this run is there, although the run failed.
  EXPECT_EQ(names, (std::vector<std::string>{"in.stp", "out.htm", "prog"}));
}

// Stopped by a signal half-way, the command line leaves neither a document nor a part of one:
// not the target, not the unfinished file beside it, not the line-feed copy being written.
TEST_F(BatchRun, InterruptLeavesNoPartialOutput) {
  std::string unixText = "ISO-10303-21;\nDATA;\n";
  // Three thousand records keep both the copying and the conversion busy long enough to be caught
  // in the middle.
  for (int i = 1; i <= 3000; ++i) unixText += "#" + std::to_string(i) + "=A(#1,'x');\n";
  unixText += "ENDSEC;\nEND-ISO-10303-21;\n";
  WriteBytes(Path("u.stp"), unixText);
  const std::string crlf = WriteStep("w.stp", std::vector<std::string>(3000, "#1=A(#1);"));

  // A platform whose clock moves a time slice per reading and which is interrupted at the
  // first turn of the event loop at which the given file is being written.
  struct Interrupted : BatchPlatform {
    Interrupted(std::ostream& err, int sig, std::function<bool()> when)
        : BatchPlatform(err, false), sig(sig), when(std::move(when)) {}
    // Every reading is 50 later than the last, so time passes by calls and the test does not
    // depend on the speed of the machine.
    std::uint32_t TickCount() override { return now += 50; }
    void DoEvents() override {
      // Raised only while the watched file exists, so the signal always arrives with something
      // unfinished on disk.
      if (when()) std::raise(sig);
    }
    int sig;
    std::function<bool()> when;
    std::uint32_t now = 0;
  };
  const std::filesystem::path cache = dir / "cache";
  auto holds = [](const std::filesystem::path& folder, const char* ending) {
    // With an error code a missing folder yields an empty listing and no exception. The cache
    // folder may not exist yet when this is first asked.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().string().ends_with(ending)) return true;
    return false;
  };
  // One phase for each kind of unfinished file: .dos in the cache for the copy, .part beside the
  // target for the document.
  const struct {
    const char* phase;
    std::string input;
    std::function<bool()> when;
  } phases[] = {
      {"line-feed copy", Path("u.stp"), [&] { return holds(cache, ".dos"); }},
      {"conversion", crlf, [&] { return holds(dir, ".part"); }},
  };
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (const auto& phase : phases) {
      // The statement runs in a child process, so the signal ends only that one. It must die of
      // the signal itself: a normal exit, or a return from RunBatch because the file never
      // appeared, fails the test.
      EXPECT_EXIT(
          {
            BatchOptions o;
            o.input = phase.input;
            o.output = Path("out.htm");
            std::ostringstream err;
            Interrupted batch(err, sig, phase.when);
            batch.cacheDirectory = cache.string();
            RunBatch(o, batch);
          },
          ::testing::KilledBySignal(sig), "")
          << phase.phase;
      // The parent looks at the same directories after the child's death, so it sees exactly what
      // the interrupted run left.
      EXPECT_FALSE(std::filesystem::exists(Path("out.htm")));
      EXPECT_FALSE(holds(dir, ".part")) << phase.phase;
      EXPECT_FALSE(holds(cache, ".dos")) << phase.phase << ": the unfinished copy is gone";
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
