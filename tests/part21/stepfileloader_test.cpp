/*
 * Drives OpenStepFile on files written to a temporary folder and checks what it leaves in the
 * session, the window and the messages. A load tests the signature and the end marker, collects
 * the header fields and counts lines and instance records. If it meets bare line feeds it reads a
 * CR LF copy from the cache instead, and the session then names that copy. Several tests go on to
 * ParseStepFile, which needs a finished load in the same session. EndMarkerCheck is also tested
 * alone, without a file.
 */
#include "part21/stepfileloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "model/stepparser.h"
#include "part21/filecheck.h"
#include "part21/linefeedcache.h"
#include "part21/linereader.h"
#include "support/stepfixture.h"

namespace quorvel {
namespace {

using testing::StepText;

// Fourteen lines with two records that run over a line end: FILE_NAME, with a comment at the start
// of its second line, and #3.
const std::string kSmall = StepText({
    "ISO-10303-21;",
    "HEADER;",
    "FILE_DESCRIPTION(('Bracket'),'2;1');",
    "FILE_NAME('bracket.stp','2026-03-04T05:06:07',('Ann'),",
    "/* written by hand */('Works'),'pp 1','CAD 2','');",
    "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));",
    "ENDSEC;",
    "DATA;",
    "#1=CARTESIAN_POINT('',(0.,0.,0.));",
    "#2=DIRECTION('',(0.,0.,1.));",
    "#3=AXIS2_PLACEMENT_3D('',#1,",
    "#2,$);",
    "ENDSEC;",
    "END-ISO-10303-21;",
});

// Gives each test its own folder, platform, window and session. Tests that loop over cases create
// a StepFixture per case instead, so that no message or window state carries over.
struct Loader : ::testing::Test, testing::StepFixture {};

TEST_F(Loader, LoadsAFileAndIsReadyToParse) {
  const std::string path = dir.Write("bracket.stp", kSmall);
  hooks.boxes = 3;
  OpenStepFile(session, path);
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_EQ(session.op.StepFile, path);
  // Counts the lines of the file, not its records: FILE_NAME and #3 take two lines each.
  EXPECT_EQ(session.op.LineCount, 14);
  // An empty mode means that no long operation is running; the timer for the remaining time then
  // leaves the status panel alone.
  EXPECT_EQ(session.op.OperationMode, "");
  EXPECT_EQ(session.header.CurrentFileName, "bracket.stp");
  EXPECT_EQ(session.header.FileDescription, "(Bracket)");
  EXPECT_EQ(session.header.Author, "(Ann)");
  EXPECT_EQ(session.header.Organization, "(Works)");
  EXPECT_EQ(session.header.OriginatingSystem, "CAD 2");
  EXPECT_EQ(session.header.FileSchema, "CONFIG_CONTROL_DESIGN");
  EXPECT_EQ(window.caption, "Trellith - bracket.stp");
  EXPECT_EQ(window.Text("lblDateiname"), "bracket.stp (14 lines)");
  EXPECT_EQ(window.panels["Status"], "Ready to parse file...");
  EXPECT_EQ(window.pointer, Pointer::Normal);
  for (const char* key : {"ParseFile", "FileInfo", "OpenDiagram", "OpenStep"})
    EXPECT_TRUE(window.Button(key).enabled) << key;
  // A loaded file can be parsed but has no parsed content yet, so saving, printing and the list
  // stay disabled.
  for (const char* key : {"Cancel", "SaveDiagram", "PrintDiagram", "Liste"})
    EXPECT_FALSE(window.Button(key).enabled) << key;
  for (const char* menu : {"mnuFile", "mnuParse", "mnuFileInfo"})
    EXPECT_TRUE(window.Control(menu).enabled) << menu;
  EXPECT_FALSE(window.Control("mnuSaveParsed").enabled);
  EXPECT_FALSE(window.Control("cmbEntityWahl").enabled);
  EXPECT_EQ(hooks.clearDiagram, 1);
  // The recent files need the full path to open the file again, while the caption and the header
  // show only its name.
  EXPECT_EQ(hooks.recentFiles, std::vector<std::string>{path});
  EXPECT_EQ(window.progress["barParse"], 0);
}

// The marker may stand anywhere in the last line that holds a ";", between other "-" too.
TEST(EndMarkerCheck, MarkerAnywhereInTheLastTerminatedLine) {
  // Lines beyond a few hundred characters are searched as they come, shorter ones when asked.
  const std::string longRecord = "#1=A('" + std::string(600, '-') + "');";
  const std::string longMarker = std::string(600, ' ') + "END-ISO-10303-21;";
  // In the third case "-E-" and "END-ISO-10303-2-" begin like the marker and then fail, so the
  // search has to start afresh and still find the full marker behind them. In the fifth and sixth
  // cases one character at the end or the first three are missing, which must not pass.
  const struct {
    std::string_view marker;
    std::vector<std::string_view> lines;
    bool passed;
  } cases[] = {
      {"END-ISO-10303-21", {"END-ISO-10303-21;"}, true},
      {"END-ISO-10303-21", {"x;", "  END-ISO-10303-21;  "}, true},
      {"END-ISO-10303-21", {"#1=A('-E-END-ISO-10303-2-END-ISO-10303-21');"}, true},
      {"END-ISO-10303-21", {"END-ISO-10303-21;", "#1=A(-1.,-2.);"}, false},
      {"END-ISO-10303-21", {"END-ISO-10303-2;"}, false},
      {"END-ISO-10303-21", {"-ISO-10303-21;"}, false},
      {"END-ISO-10303-21", {"END-ISO-10303-21"}, true},  // not terminated: given anyway
      {"ISO-10303-21", {"ISO-10303-21;"}, true},
      {"ISO-10303-21", {"--ISO-10303-21-;"}, true},
      {"ISO-10303-21", {"ISO-10303-2;"}, false},
      {"ENDMARK", {"a ENDMARK;"}, true},  // a marker without "-"
      {"ENDMARK", {"ENDMAR;"}, false},
      {"END-ISO-10303-21", {"x;", longMarker}, true},
      {"END-ISO-10303-21", {longMarker, longRecord}, false},
      {"END-ISO-10303-21", {"END-ISO-10303-21;", longRecord, "x;"}, false},
      {"END-ISO-10303-21", {longRecord, "END-ISO-10303-21;"}, true},
      {"END-ISO-10303-21", {longMarker, "SIGNATURE;", "MIIX;", "ENDSEC;"}, true},
      {"END-ISO-10303-21", {"x;", "SIGNATURE;", "ENDSEC;"}, false},
  };
  for (const auto& c : cases) {
    EndMarkerCheck check(c.marker);
    // The lines are given in file order, and the last one normally decides: a record after the
    // marker undoes it. A section from "SIGNATURE;" to "ENDSEC;" is the exception and keeps the
    // result reached before it, whether that was a pass or not.
    for (std::string_view line : c.lines) check.TerminatedLine(line);
    EXPECT_EQ(check.Passed(), c.passed) << c.marker << ": " << c.lines.back();
  }
}

// Each refusal names the file and why on a line of its own.
TEST_F(Loader, Failures) {
  struct Case {
    const char* name;
    std::string file;  // empty: the path does not exist
    std::string message;
  };
  // The message quotes the file name, so every case that has a file writes it as f.stp.
  const std::string notStep = "Sorry, this file doesn't seem to be a valid STEP file.\nf.stp: ";
  const std::string noSignature = notStep + "it has no \"ISO-10303-21\" at its start.";
  const std::string noEnd =
      notStep + "it has no \"END-ISO-10303-21;\" at its end, so it may be cut short.";
  // The binary case gives its length of 12 because it holds zero bytes, at which a plain literal
  // would be cut. Its literal is split after \x7f since the "E" of "ELF" would otherwise be read
  // as another hexadecimal digit. The endless line has the signature and a ";", so only the
  // missing end marker can refuse it.
  const Case cases[] = {
      {"missing", "", "That file does not exist."},
      {"lower-case signature", StepText({"iso-10303-21;", "END-ISO-10303-21;"}), noSignature},
      {"ends at ENDSEC", StepText({"ISO-10303-21;", "DATA;", "#1=A();", "ENDSEC;"}), noEnd},
      {"empty", std::string(), notStep + "it is empty."},
      {"binary",
       std::string("\x7f"
                   "ELF\0\0\1\2\r\n\xff\xfe",
                   12),
       noSignature},
      {"one endless line", "ISO-10303-21;" + std::string(300000, 'x'), noEnd},
  };
  for (const Case& c : cases) {
    testing::StepFixture f;
    std::string path = f.dir.path() + "/nothing.stp";
    // One side has to be a std::string, as comparing two character pointers would compare
    // addresses and not text.
    if (c.name != std::string("missing")) path = f.dir.Write("f.stp", c.file);
    // The header and caption of an earlier file are put in place first, to show which of them a
    // failed load keeps and which it clears.
    f.session.header.Author = "(Old)";
    f.window.caption = "Trellith - old.stp";
    OpenStepFile(f.session, path);
    EXPECT_EQ(f.platform.OnlyMessage(), c.message) << c.name;
    EXPECT_EQ(f.platform.messages[0].title, "Trellith");
    EXPECT_EQ(f.platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.window.panels["Status"], "No STEP file loaded.") << c.name;
    EXPECT_EQ(f.window.pointer, Pointer::Normal);
    EXPECT_TRUE(f.window.Button("OpenStep").enabled);
    EXPECT_TRUE(f.window.Button("OpenDiagram").enabled);
    EXPECT_FALSE(f.window.Button("Cancel").enabled);
    EXPECT_FALSE(f.window.Button("ParseFile").enabled);
    EXPECT_TRUE(f.window.Control("mnuFile").enabled);
    EXPECT_FALSE(f.window.Control("mnuParse").enabled);
    EXPECT_EQ(f.session.header.Author, "(Old)") << "a failed load keeps the header";
    EXPECT_EQ(f.session.op.OperationMode, "");
    // Files refused for their content must have lost the old caption and file label. For the
    // missing path neither is tested here.
    if (c.message.starts_with(notStep)) {
      EXPECT_EQ(f.window.caption, "Trellith");
      EXPECT_EQ(f.window.Text("lblDateiname"), "");
    }
  }
}

TEST_F(Loader, UnreadableFileIsAnAccessError) {
  const std::string folder = dir.path() + "/folder.stp";  // opens, but cannot be read
  std::filesystem::create_directory(folder);
  OpenStepFile(session, folder);
  EXPECT_EQ(platform.OnlyMessage(),
            "Error accessing the input file. Please make sure that you have read access to the "
            "file.\nfolder.stp: it cannot be read.");
}

// Tables of any size: the loader counts the records the parser will form, whatever their line
// layout, and the parser makes room for that many.
TEST_F(Loader, CountsTheInstanceRecordsTheParserForms) {
  // Builds a file with the given number of records in one layout. The layout is picked by
  // comparing names, and a name that matches none of them gets the last form, a comment directly
  // before the record, which is meant for "comment before". A new layout therefore needs its own
  // branch, or it would silently test that form again.
  auto fileWith = [](int instances, const std::string& layout) {
    std::string text = "ISO-10303-21;\r\nDATA;\r\n";
    // In "two on a line" only even numbers end the line, so records 1 and 2 share one. The number
    // of instances must be even for the closing lines to start on a line of their own.
    for (int i = 1; i <= instances; ++i) {
      const std::string n = std::to_string(i);
      text += layout == "one line"               ? "#" + n + "=A();\r\n"
              : layout == "= on the next line"   ? "#" + n + "\r\n=A();\r\n"
              : layout == "split after the name" ? "#" + n + "=A(\r\n1,\r\n2);\r\n"
              : layout == "two on a line"        ? "#" + n + "=A(); " + (i % 2 ? "" : "\r\n")
              // Strings and comments hold ";" and apostrophes and run over lines.
              : layout == "strings"  ? "#" + n + "=A('x;y','a;\r\nb /* ; */',';'' #9=B();');\r\n"
              : layout == "comments" ? "#" + n + "=A(1 /* it's; \r\n */, 'c');\r\n"
              // Blanks before a record: after a comment line, or an indented line.
              : layout == "comment line before" ? "/* c */ \r\n#" + n + "=A();\r\n"
              : layout == "indented"            ? " \t#" + n + "=A();\r\n"
                                                : "/* c */#" + n + "=A();\r\n";
    }
    // Counted once or not at all, as the parser reads them: a record split over lines, a line
    // that is no instance record, a comment holding a record.
    text += "#0=B(1,\r\n2);\r\nx=#1;\r\n/* #9=C(); */\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return text;
  };
  for (const char* layout : {"one line", "= on the next line", "split after the name",
                             "two on a line", "strings", "comments", "comment before",
                             "comment line before", "indented"}) {
    testing::StepFixture f;
    OpenStepFile(f.session, f.dir.Write("big.stp", fileWith(40000, layout)));
    EXPECT_TRUE(f.platform.messages.empty()) << layout << ": " << f.platform.OnlyMessage();
    // The 40000 records of the layout plus #0, which runs over two lines but counts once. "x=#1;"
    // and the #9 inside a comment add nothing.
    EXPECT_EQ(f.session.op.InstanceRecords, 40001) << layout;
    ParseStepFile(f.session);
    // The parser reaches its number by forming the records, so this ties the loader's count to it.
    // A count that differs in one layout means the two disagree on where a record begins or ends.
    EXPECT_EQ(f.session.table.InstanceCount, 40001) << layout;
  }
}

// The header records are read as every record: a ";" or "/*" in a string ends or opens
// nothing, a record may start after another on its line and run over several lines.
TEST_F(Loader, HeaderRecordsAreReadWithTheirStrings) {
  OpenStepFile(session, dir.Write("header.stp", StepText({
                                                    "ISO-10303-21;",
                                                    "HEADER;FILE_DESCRIPTION(('a;b',",
                                                    "'c /* d */'),'2;1');",
                                                    "FILE_NAME('x');",
                                                    "FILE_SCHEMA(('S1','S2'));",
                                                    "ENDSEC;",
                                                    "DATA;",
                                                    "#1=A('FILE_NAME(''y'')');",
                                                    "ENDSEC;",
                                                    "END-ISO-10303-21;",
                                                })));
  ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_EQ(session.header.FileDescription, "(a;b,c /* d */)");
  EXPECT_EQ(session.header.ImplementationLevel, "2;1");
  // The string of #1 contains the text of a FILE_NAME record, which must not replace the value
  // from the header.
  EXPECT_EQ(session.header.HeaderFileName, "x");
  EXPECT_EQ(session.header.TimeStamp, "");
  EXPECT_EQ(session.header.Authorization, "");
  EXPECT_EQ(session.header.FileSchema, "S1,S2");
  EXPECT_EQ(session.op.InstanceRecords, 1);
}

// Memory running out while a file is read (a header record without its ";" keeps every line
// after it) ends the load with its message and no file loaded.
TEST_F(Loader, RunningOutOfMemoryEndsTheLoad) {
  platform.tickStep = 50;
  // Throws from the event callback to bring the failure into the middle of the load without using
  // up memory. It throws at the third call only, so events handled afterwards run normally.
  platform.onDoEvents = [](int call) {
    if (call == 3) throw std::bad_alloc();
  };
  OpenStepFile(session, dir.Write("a.stp", kSmall));
  EXPECT_EQ(platform.OnlyMessage(),
            "There is not enough memory to load this STEP File. Please close other programs and "
            "try again.");
  // What was counted before the failure is dropped, and the window must show the state without a
  // file, not a half-loaded one.
  EXPECT_EQ(session.op.LineCount, 0);
  EXPECT_EQ(session.op.OperationMode, "");
  EXPECT_EQ(window.caption, "Trellith");
  EXPECT_EQ(window.Text("lblDateiname"), "");
  EXPECT_EQ(window.panels["Status"], "No STEP file loaded.");
  EXPECT_EQ(window.pointer, Pointer::Normal);
  EXPECT_TRUE(window.Button("OpenStep").enabled);
  EXPECT_FALSE(window.Button("ParseFile").enabled);
  EXPECT_FALSE(window.Button("Cancel").enabled);
  EXPECT_FALSE(window.Control("mnuParse").enabled);
}

TEST_F(Loader, CancelledDialogChangesNothing) {
  const std::string path = dir.Write("a.stp", kSmall);
  OpenStepFile(session, path);
  // Taken after a successful load, so that the comparison below covers a window with a file in it.
  const WindowState before = window;
  // An empty answer is how the dialog reports that the user cancelled.
  platform.dialogAnswers.push_back("");
  // An empty path makes the loader ask for a file through the dialog.
  OpenStepFile(session, "");
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Open a STEP File");
  EXPECT_EQ(platform.dialogs[0].filter, kStepFileFilter);
  EXPECT_EQ(session.op.StepFile, path);
  EXPECT_EQ(window.caption, before.caption);
  EXPECT_EQ(window.panels, before.panels);
}

TEST_F(Loader, CancelDuringReading) {
  CancelAtEvent(3);
  OpenStepFile(session, dir.Write("a.stp", kSmall));
  // The wording tells which stage was cancelled. This file has CR LF line ends and is read
  // directly, so it is the import; a cancelled conversion has its own message.
  EXPECT_EQ(platform.OnlyMessage(), "File import aborted.");
  // The request must be used up here, otherwise it would still be set when the next operation
  // starts.
  EXPECT_FALSE(session.op.AbortRequested);
  EXPECT_EQ(session.op.LineCount, 0);
  EXPECT_EQ(session.op.OperationMode, "");
  EXPECT_EQ(window.caption, "Trellith");
  EXPECT_EQ(window.panels["Status"], "No STEP file loaded.");
}

TEST_F(Loader, BareLineFeedsGoThroughACopyInTheCache) {
  const std::string path = dir.Write(
      "unix.stp",
      StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('u',", "'t',('a'),('o'),'p','s','z');",
                "ENDSEC;", "DATA;", "#1=A(1,", "2);", "ENDSEC;", "END-ISO-10303-21;"},
               "\n"));
  OpenStepFile(session, path);
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, path);
  // StepFile is the file that is actually read, ChosenFile the one the user picked. Everything
  // shown to the user, such as the caption and the recent files, follows the chosen file.
  EXPECT_EQ(session.op.StepFile, place.copy);
  EXPECT_EQ(session.op.ChosenFile, path);
  EXPECT_EQ(session.header.CurrentFileName, "unix.stp");
  EXPECT_EQ(window.caption, "Trellith - unix.stp");
  EXPECT_EQ(hooks.recentFiles.back(), path) << "the recent files keep the chosen file";
  // The copy does more than change line ends: it joins a record split over lines, so "#1=A(1," and
  // "2);" become the single line "#1=A(1,2);". The empty last item stands for the empty line that
  // ends every copy made here.
  EXPECT_EQ(dir.Read(place.copy),
            StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('u','t',('a'),('o'),'p','s','z');",
                      "ENDSEC;", "DATA;", "#1=A(1,2);", "ENDSEC;", "END-ISO-10303-21;", ""}));
  EXPECT_EQ(session.header.TimeStamp, "t");
  // Counts the entries of the folder that holds the source; the copy and its record go to the
  // cache folder and must not appear here.
  std::filesystem::directory_iterator files(dir.path());
  EXPECT_EQ(std::distance(files, {}), 1) << "nothing is written next to the file";
}

// Opening the file again reuses the copy; a file replaced by an older one (restored from a
// backup with its date) is copied again, not read from the stale copy.
TEST_F(Loader, LineFeedCopyIsReusedOnlyForTheSameFile) {
  const std::string path = dir.Write("unix.stp", "ISO-10303-21;\n#1=A();\nEND-ISO-10303-21;\n");
  OpenStepFile(session, path);
  ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  const std::string copy = session.op.StepFile;
  const auto copied = std::filesystem::last_write_time(copy);
  // The copy is dated back by an hour as a mark. Writing it again would give it a new time, so
  // finding the mark after the second load proves that it was reused.
  std::filesystem::last_write_time(copy, copied - std::chrono::hours(1));
  OpenStepFile(session, path);
  EXPECT_EQ(std::filesystem::last_write_time(copy), copied - std::chrono::hours(1)) << "reused";

  const auto made = std::filesystem::last_write_time(path);
  dir.Write("unix.stp", "ISO-10303-21;\n#1=A();\n#2=B();\nEND-ISO-10303-21;\n");
  // The new content is older than the file the copy was made from. A test for "source newer than
  // copy" would keep the stale copy here; only comparing with the recorded state of the source
  // notices the change.
  std::filesystem::last_write_time(path, made - std::chrono::hours(48));
  OpenStepFile(session, path);
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  // Four lines of the source and the empty one at the end of the copy. The stale copy would give
  // four.
  EXPECT_EQ(session.op.LineCount, 5);
  EXPECT_EQ(dir.Read(copy), "ISO-10303-21;\r\n#1=A();\r\n#2=B();\r\nEND-ISO-10303-21;\r\n\r\n");
}

// A first line ending with CR LF no longer hides the bare line feeds of the rest: the file
// goes through the copy and every instance is parsed.
TEST_F(Loader, MixedLineEndsAreReadLineByLine) {
  const std::string path =
      dir.Write("mixed.stp",
                "ISO-10303-21;\r\nHEADER;\nENDSEC;\nDATA;\n#1=A(#2);\n#2=B(1,\n2);\r\n"
                "ENDSEC;\nEND-ISO-10303-21;\n");
  OpenStepFile(session, path);
  ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_NE(session.op.StepFile, path);
  ParseStepFile(session);
  EXPECT_EQ(session.table.InstanceCount, 2);
  // The first reference of #1 leads to #2, a record that comes later in the file.
  EXPECT_EQ(session.table[1].RelatedIndex(1), 2);
  // The bare line feed stands between the two attributes; the copy joins the halves, so neither
  // the count nor the second value is disturbed by it.
  EXPECT_EQ(session.table[2].CountAttributes(), 2);
  EXPECT_EQ(session.table[2].Attributes(2), "2");
}

// The loader reads a file that begins with CR LF as it is and turns to the copy only when it
// meets a bare line feed, here one far into the file: what it counted before is forgotten.
TEST_F(Loader, BareLineFeedFarIntoTheFileSendsItThroughTheCopy) {
  std::string text = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
  for (int k = 1; k <= 15000; ++k) text += "#" + std::to_string(k) + "=A('padding');\r\n";
  text += "#15001=B(#1,\n#2);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
  ASSERT_GT(text.size(), LineReader::kBufferSize);  // the line feed is not in the first buffer
  const std::string path = dir.Write("late.stp", text);
  OpenStepFile(session, path);
  ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_NE(session.op.StepFile, path);
  // Four lines come before the padding records. After them come #15001, joined into one line, then
  // ENDSEC, the end marker and the empty last line, which makes eight. Lines counted in the first
  // attempt would come on top if they were not dropped when the loader turns to the copy.
  EXPECT_EQ(session.op.LineCount, 15000 + 8);
  ParseStepFile(session);
  ASSERT_EQ(session.table.InstanceCount, 15001);
  // Both references survive although the bare line feed stood between them.
  EXPECT_EQ(session.table[15001].RelatedIndexList(), (std::vector<std::int32_t>{1, 2}));
}

// Newer editions of the format may put signature sections after the end marker.
TEST_F(Loader, SignatureSectionsAfterTheEndMarker) {
  const std::string body =
      "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=A();\r\nENDSEC;\r\n"
      "END-ISO-10303-21;\r\n";
  // The lines between "SIGNATURE;" and "ENDSEC;" hold no ";" of their own, and their dashes
  // resemble the beginning of nothing in the end marker but its separators.
  const std::string signature =
      "SIGNATURE;\r\n-----BEGIN PKCS7-----\r\nMIIX+/=\r\n"
      "-----END PKCS7-----\r\nENDSEC;\r\n";
  // A signature section is accepted only when it is closed by "ENDSEC;" and follows an end marker.
  // Any number of them may follow, but another terminated line such as "TRACE;" makes the end
  // check fail.
  const struct {
    const char* name;
    std::string file;
    bool accepted;
  } cases[] = {
      {"one signature", body + "\r\n" + signature, true},
      {"bare line feeds: the copy joins the content to its ENDSEC;",
       testing::StepText(
           {"ISO-10303-21;", "DATA;", "#1=A();", "ENDSEC;", "END-ISO-10303-21;", "", "SIGNATURE;",
            "-----BEGIN PKCS7-----", "MIIX", "-----END PKCS7-----", "ENDSEC;"},
           "\n"),
       true},
      {"two signatures", body + signature + signature, true},
      {"unclosed signature", body + "SIGNATURE;\r\nMIIX\r\n", false},
      {"other text after the end", body + "TRACE;\r\n", false},
      {"signature without an end marker",
       "ISO-10303-21;\r\nDATA;\r\n#1=A();\r\nENDSEC;\r\n" + signature, false},
  };
  for (const auto& c : cases) {
    testing::StepFixture f;
    OpenStepFile(f.session, f.dir.Write("s.stp", c.file));
    EXPECT_EQ(f.platform.messages.empty(), c.accepted)
        << c.name << ": " << f.platform.OnlyMessage();
    // A refused file leaves nothing to parse.
    if (!c.accepted) continue;
    ParseStepFile(f.session);
    // The signature lines are no instance records, so the one record of the data section is all
    // the table holds.
    EXPECT_EQ(f.session.table.InstanceCount, 1) << c.name;
  }
}

TEST_F(Loader, CancelledConversionLeavesNoCopy) {
  // The text needs 1999 records so that the conversion runs long enough to reach the second event,
  // where the cancel is set; a short file could be finished before that.
  std::string text = "ISO-10303-21;\nDATA;\n";
  for (int i = 1; i < 2000; ++i) text += "#" + std::to_string(i) + "=A(1);\n";
  text += "ENDSEC;\nEND-ISO-10303-21;\n";
  const std::string path = dir.Write("unix.stp", text);
  CancelAtEvent(2);
  OpenStepFile(session, path);
  EXPECT_EQ(platform.OnlyMessage(), "Line feed conversion aborted.");
  EXPECT_FALSE(dir.Exists(path + ".dos"));
  EXPECT_FALSE(session.op.AbortRequested);
  EXPECT_EQ(session.op.LineCount, 0);
  EXPECT_EQ(window.caption, "Trellith");
  EXPECT_EQ(window.panels["Status"], "No STEP file loaded.");
}

TEST_F(Loader, FirstLineLongerThanEighteenIsTakenForBareLineFeeds) {
  // The first line has 13 + 6 + 12 = 31 characters, so its CR LF lies beyond the start of the file
  // that is looked at. The file then takes the way through the copy although none of its line
  // feeds is bare; this costs time but must not change the content or raise a message.
  const std::string path = dir.Write(
      "long.stp", StepText({"ISO-10303-21;      /* padded */", "#1=A();", "END-ISO-10303-21;"}));
  OpenStepFile(session, path);
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_EQ(session.op.StepFile, PlaceOfLineFeedCopy(platform, path).copy);
  // The copy keeps the lines that end with CR LF, plus the empty one the copy ends with.
  EXPECT_EQ(session.op.LineCount, 4);
}

}  // namespace
}  // namespace quorvel
