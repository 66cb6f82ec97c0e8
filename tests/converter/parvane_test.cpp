// The converter window's rules: start-up and settings, option handlers, the remaining-time
// timers, and the end states of a conversion (done, aborted, failed).
#include "converter/convertfixture.h"

namespace quorvel::testing {
namespace {

using ParvaneWindow = ConvertFixture;

// A first start keeps default.css in the user's data folder, never in the folder the program was
// started from.
TEST_F(ParvaneWindow, FirstStartCreatesTheSettings) {
  // This is a subfolder rather than dir itself, so the checks can tell the user's data folder from
  // the scratch folder around it.
  platform.appDataDirectory = (dir / "data").string();
  parvane.Form_Load("");
  EXPECT_EQ(platform.settings["ParvaneDir"], (dir / "data").string());
  EXPECT_EQ(platform.settings["ChooseHTMLFolder"], "False");
  EXPECT_EQ(parvane.state.ProgramDir, (dir / "data").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  // These are the defaults that go with no file loaded. chkComments starts disabled because it
  // depends on chkLineFeed, and both converting and browsing wait for an open file.
  EXPECT_TRUE(parvane.window.controls["chkSpaces"].checked);
  EXPECT_FALSE(parvane.window.controls["chkComments"].enabled);
  EXPECT_FALSE(parvane.window.controls["cmdConvert"].enabled);
  EXPECT_FALSE(parvane.window.controls["cmdOeffnen"].enabled);
  EXPECT_EQ(parvane.window.panels["Status"], "No STEP file loaded.");
  EXPECT_EQ(parvane.window.Text("lblHTML"),
            "The HTML file will be created in the same directory and with the same file name "
            "plus the extension \".htm\"");
}

// The settings key exists but holds only ChooseHTMLFolder. Form_Load has to take over the stored
// value and still fill in ParvaneDir, so an incomplete set of settings is completed and not
// treated as a first start.
TEST_F(ParvaneWindow, StoredSettingsAreReadAndTheMissingOneWritten) {
  platform.keyExists = true;
  platform.settings["ChooseHTMLFolder"] = "True";
  parvane.Form_Load("");
  EXPECT_EQ(platform.settings["ParvaneDir"], dir.string());
  EXPECT_TRUE(parvane.state.AskForHtmlLocation);
  EXPECT_TRUE(parvane.window.controls["mnuSaveDlg"].checked);
  EXPECT_EQ(parvane.window.Text("lblHTML"),
            "You will be prompted to choose a location for the HTML file. Default file name is "
            "<STEP File name> + \".htm\"");
  // The click flips the option from the loaded "True", so the "False" found after Form_Unload can
  // only come from writing the changed state back.
  parvane.mnuSaveDlg_Click();
  parvane.Form_Unload();
  EXPECT_EQ(platform.settings["ChooseHTMLFolder"], "False");
}

// The ending decides, not the content: a.txt holds the same valid STEP text as the others and is
// still passed over. It has to come first, while StepFile is empty, because a file opened earlier
// would hide the refusal. The paths are in quotes, which must be stripped before the ending is
// compared.
TEST_F(ParvaneWindow, CommandLineOpensPart21EndingsInAnyLetterCase) {
  const std::string text = WriteStep("a.txt", {});
  parvane.Form_Load("\"" + text + "\"");
  EXPECT_TRUE(parvane.state.StepFile.empty());
  const std::string upper = WriteStep("A.STP", {});
  parvane.Form_Load("\"" + upper + "\"");
  EXPECT_EQ(parvane.state.StepFile, upper);
  const std::string step = WriteStep("b.step", {});
  parvane.Form_Load("\"" + step + "\"");
  EXPECT_EQ(parvane.state.StepFile, step);
}

// Here the path comes without quotes, so both forms of the argument are covered between this test
// and the one before.
TEST_F(ParvaneWindow, CommandLineOpensIfcFiles) {
  const std::string ifc = WriteStep("house.ifc", {});
  parvane.Form_Load(ifc);
  EXPECT_EQ(parvane.state.StepFile, ifc);
}

// Form_Load looks for the PDF once and sets the menu entry accordingly. That is why it runs a
// second time after the file is written.
TEST_F(ParvaneWindow, DocumentationIsOfferedOnlyWhenInstalled) {
  parvane.Form_Load("");
  EXPECT_FALSE(parvane.window.controls["mnuDocumentation"].enabled);
  EXPECT_EQ(parvane.window.controls["mnuDocumentation"].tooltip, "Documentation not installed");
  WriteBytes(Path("parvane.pdf"), "%PDF-1.4");
  parvane.Form_Load("");
  EXPECT_TRUE(parvane.window.controls["mnuDocumentation"].enabled);
  parvane.mnuDocumentation_Click();
  EXPECT_EQ(platform.opened, std::vector<std::string>{Path("parvane.pdf")});
}

// After a failed open nothing of the previous file or its conversion is on show, and the window
// says so before the message explains why.
TEST_F(ParvaneWindow, FailedOpenShowsNoFile) {
  const std::string good = WriteStep("good.stp", {"#1=A(1);"});
  WriteBytes(Path("text.stp"), "HELLO\r\n");
  // The cases are a path with nothing there, a folder, which gets the same message as a missing
  // file, and a readable file without the STEP header.
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {Path("missing.stp"), "That file does not exist."},
      {dir.string(), "That file does not exist."},
      {Path("text.stp"), "Sorry, this file doesn't seem to be a valid STEP file."},
  };
  for (const auto& c : cases) {
    // Each round first loads and converts a good file, so the title, file name, progress bar and
    // browse button all have something to lose when the next open fails.
    ASSERT_TRUE(parvane.OpenFileForConversion(good));
    ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
    // Set by hand so that there is a record line on show for the failed open to clear.
    parvane.window.SetText("lblZeile", "#1=A(1);");
    platform.messages.clear();
    // A copy of the window taken while the message is up. Comparing it with the final window
    // proves the order: a reset done only after the message would pass in the final window and
    // fail in this copy.
    WindowState atMessage;
    platform.onMessage = [&](const ShownMessage&) { atMessage = parvane.window; };
    EXPECT_FALSE(parvane.OpenFileForConversion(c.path));
    // The handler refers to atMessage, which lives for one round only, so it must be gone before
    // the round ends.
    platform.onMessage = nullptr;
    EXPECT_EQ(platform.OnlyMessage(), c.message) << c.path;
    for (WindowState* w : {&parvane.window, &atMessage}) {
      EXPECT_EQ(w->caption, "Parvane") << c.path;
      EXPECT_EQ(w->panels["Status"], "No STEP file loaded.");
      EXPECT_EQ(w->Text("lblDateiname"), "(None)");
      EXPECT_EQ(w->Text("lblZeile"), "") << c.path;
      EXPECT_EQ(w->progress["barFileBar"], 0);
      EXPECT_EQ(w->progress["barProgress"], 0) << c.path;
      EXPECT_EQ(w->pointer, Pointer::Normal);
      EXPECT_FALSE(w->controls["cmdCancel1"].visible);
      // good.stp.htm is still on disk at this point, but with no file loaded there is no document
      // to offer, so browsing stays disabled as well.
      for (const char* name : {"cmdConvert", "mnuCreateHtml", "cmdOeffnen", "mnuBrowseHtml"})
        EXPECT_FALSE(w->controls[name].enabled) << name << " " << c.path;
      for (const char* name : {"cmdDateiOeffnen", "mnuFile"})
        EXPECT_TRUE(w->controls[name].enabled) << name;
    }
  }
}

// "Browse HTML File" offers only a document that exists for the loaded file, and says so when
// it cannot show it.
TEST_F(ParvaneWindow, BrowseOffersOnlyAnExistingDocument) {
  const std::string first = WriteStep("first.stp", {"#1=A(1);"});
  const std::string second = WriteStep("second.stp", {"#1=B(1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(first));
  ASSERT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
  EXPECT_TRUE(parvane.window.controls["cmdOeffnen"].enabled);

  // The document of the first file still exists. The button has to follow the file now loaded,
  // which has none, and not the last successful conversion.
  ASSERT_TRUE(parvane.OpenFileForConversion(second));
  EXPECT_FALSE(parvane.window.controls["cmdOeffnen"].enabled);
  EXPECT_FALSE(parvane.window.controls["mnuBrowseHtml"].enabled);
  EXPECT_EQ(parvane.window.progress["barProgress"], 0);
  platform.messages.clear();
  parvane.cmdOeffnen_Click();  // as a shortcut or a stale click would
  EXPECT_TRUE(platform.opened.empty());
  EXPECT_EQ(platform.OnlyMessage(), "The HTML file " + second +
                                        ".htm does not exist. Please create it with \"Create "
                                        "HTML\" first.");

  // A document left from an earlier run is offered at once.
  ASSERT_TRUE(parvane.OpenFileForConversion(first));
  EXPECT_TRUE(parvane.window.controls["cmdOeffnen"].enabled);
  EXPECT_TRUE(parvane.window.controls["mnuBrowseHtml"].enabled);
  // The platform now reports that it could not show the document. The attempt is still recorded in
  // opened, so the path can be checked along with the message.
  platform.documentsOpen = false;
  platform.messages.clear();
  parvane.cmdOeffnen_Click();
  EXPECT_EQ(platform.opened, std::vector<std::string>{first + ".htm"});
  // A result of 0 from rfind with start 0 means the message begins with this text; whatever
  // follows is left open.
  EXPECT_EQ(platform.OnlyMessage().rfind("The HTML file " + first + ".htm could not be shown", 0),
            0u);
}

// chkComments can be used only while chkLineFeed is on. Switching chkLineFeed off disables it but
// keeps its tick, so the choice is back when line feeds are switched on again.
TEST_F(ParvaneWindow, OptionRules) {
  parvane.chkLineFeed_Click(true);
  EXPECT_TRUE(parvane.window.controls["chkComments"].enabled);
  parvane.chkComments_Click(true);
  parvane.chkLineFeed_Click(false);
  EXPECT_FALSE(parvane.window.controls["chkComments"].enabled);
  EXPECT_TRUE(parvane.window.controls["chkComments"].checked);
  // The tick that was kept must have no effect while the box is disabled: the comment comes out as
  // plain text inside the record.
  EXPECT_EQ(Convert({"#1=A(1 /* c */);"})[0],
            "<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(1 /* c */);<BR>");

  parvane.chkStyles_Click(true);
  EXPECT_EQ(platform.messages.back().text,
            "Enabling this option significantly increases the size of the resulting HTML file. "
            "Especially with large STEP files, this may result in difficulties to handle the "
            "HTML file in your browser. It looks nice, though.");
  EXPECT_EQ(platform.messages.back().icon, MsgIcon::Information);
}

// All three timers estimate the time left as elapsed time × remaining work / finished work. With
// nothing finished there is nothing to divide by, so the first tick leaves the panel alone.
TEST_F(ParvaneWindow, RemainingTimeTimers) {
  platform.now = 10000;
  parvane.state.OperationStart = 0;
  parvane.window.panels["Status"] = "unchanged";
  parvane.tmrZeit_Timer();  // no lines converted yet: idle
  EXPECT_EQ(parvane.window.panels["Status"], "unchanged");

  // 250 of 1000 lines took 10 seconds, so the other 750 need 10 × 750 / 250 = 30 seconds.
  parvane.state.ConvertedLines = 250;
  parvane.state.LineCount = 1000;
  parvane.tmrZeit_Timer();
  EXPECT_EQ(parvane.window.panels["Status"], "Approximately 30 seconds remaining");

  // Products far beyond 32 bits: a 4 GB file after 5 minutes.
  platform.now = 300000;
  // 300 seconds for 1 of 4 billion bytes leaves 300 × 3 = 900 seconds. The product on the way,
  // 300000 ms × 3,000,000,000 bytes, is 9 × 10^14, while 32 bits end near 4.3 × 10^9.
  parvane.state.FileLength = 4'000'000'000;
  parvane.state.BytesRead = 1'000'000'000;
  parvane.tmrConvert_Timer();
  EXPECT_EQ(parvane.window.panels["Status"], "Approximately 900 seconds remaining");

  // The remainder would be negative here, so the panel is emptied instead of showing a time below
  // zero.
  parvane.state.UnitsDone = 4'000'000;  // done ahead of the total
  parvane.tmrUnix_Timer();
  EXPECT_EQ(parvane.window.panels["Status"], "");
}

TEST_F(ParvaneWindow, SuccessfulConversionState) {
  const std::string path = WriteStep("ok.stp", {"#1=A(1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  platform.messages.clear();
  // The message appears over the finished state.
  WindowState atMessage;
  // The window is copied while the message is up, since the user sees it behind the message: the
  // cancel button must already be gone and the document on offer.
  platform.onMessage = [&](const ShownMessage&) { atMessage = parvane.window; };
  parvane.cmdConvert_Click();
  EXPECT_EQ(atMessage.panels["Status"], "Ready for conversion...");
  EXPECT_EQ(atMessage.progress["barProgress"], 100);
  EXPECT_FALSE(atMessage.controls["cmdCancel2"].visible);
  EXPECT_TRUE(atMessage.controls["cmdOeffnen"].enabled);
  EXPECT_EQ(platform.OnlyMessage(),
            "Jeez, that was fast ... it took me less than a second to create the HTML file!");
  EXPECT_EQ(parvane.window.panels["Status"], "Ready for conversion...");
  EXPECT_FALSE(parvane.window.controls["cmdCancel2"].visible);
  EXPECT_TRUE(parvane.window.controls["cmdOeffnen"].enabled);
  EXPECT_TRUE(parvane.window.controls["mnuBrowseHtml"].enabled);
  EXPECT_EQ(parvane.window.progress["barProgress"], 100);
  // Zero is the idle value of tmrZeit_Timer, so a tick arriving after the end does not overwrite
  // the status text.
  EXPECT_EQ(parvane.state.ConvertedLines, 0);
  parvane.cmdOeffnen_Click();
  EXPECT_EQ(platform.opened, std::vector<std::string>{path + ".htm"});
}

// 2500 ms gives 2 and 3500 ms gives 4. Rounding halves up would give 3 for the first, and cutting
// off would give 3 for the second, so the pair rules out both. 400 ms rounds to 0 and gets the
// message for less than a second.
TEST_F(ParvaneWindow, TimingMessageRoundsHalvesToEven) {
  for (const auto& [ms, text] : std::vector<std::pair<std::uint32_t, std::string>>{
           {400, "Jeez, that was fast ... it took me less than a second to create the HTML file!"},
           {2500, "HTML conversion successfully done in 2 Seconds."},
           {3500, "HTML conversion successfully done in 4 Seconds."}}) {
    const std::string path = WriteStep("t.stp", {"#1=A(1);"});
    ASSERT_TRUE(parvane.OpenFileForConversion(path));
    platform.messages.clear();
    // The call counter runs on through the rounds and through opening the file, so the first yield
    // of the conversion is found relative to its value here.
    const int before = platform.doEventsCalls;
    // ms is a structured binding, which lambdas could not capture directly before C++20; the copy
    // in the capture list avoids that.
    platform.onDoEvents = [&, ms = ms](int n) {
      if (n == before + 1) platform.now += ms;  // the first yield of the conversion
    };
    parvane.cmdConvert_Click();
    EXPECT_EQ(platform.OnlyMessage(), text);
    platform.onDoEvents = nullptr;
  }
}

// The cancel arrives from inside a yield, as a real click would, at the fifth one after the file
// was opened. The 300 records keep the conversion busy long enough to get there.
TEST_F(ParvaneWindow, CancelDeletesThePartialDocument) {
  const std::string path = WriteStep("c.stp", std::vector<std::string>(300, "#1=A(1);"));
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  platform.messages.clear();
  platform.tickStep = 50;
  const int before = platform.doEventsCalls;
  platform.onDoEvents = [&](int n) {
    if (n == before + 5) parvane.cmdCancel2_Click();
  };
  parvane.cmdConvert_Click();
  EXPECT_EQ(platform.OnlyMessage(), "HTML conversion aborted.");
  EXPECT_FALSE(std::filesystem::exists(path + ".htm"));
  // The request must end with the run it stopped, or it would still be set when the next
  // conversion starts.
  EXPECT_FALSE(parvane.state.AbortRequested);
  EXPECT_EQ(parvane.window.progress["barProgress"], 0);
  EXPECT_EQ(parvane.window.Text("lblZeile"), "");
  // The STEP file stays loaded after a cancel, so the conversion can be started again at once.
  EXPECT_TRUE(parvane.window.controls["cmdConvert"].enabled);
  EXPECT_EQ(parvane.window.panels["Status"], "Ready for conversion...");
}

TEST_F(ParvaneWindow, OutputFailures) {
  const std::string path = WriteStep("o.stp", {"#1=A(1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  std::filesystem::create_directory(Path("folder.htm"));
  // The message says which file and why, on a line of its own.
  std::vector<std::pair<std::string, std::string>> targets = {
      {Path("missing-dir/o.htm"), "No such file or directory"},
      {Path("folder.htm"), "Is a directory"},
      {path, "This is the file being converted."}};
  // This device exists on some systems only. It is refused for what it is, before a write could
  // report a full disk, hence the cause given here.
  if (std::filesystem::exists("/dev/full")) targets.emplace_back("/dev/full", "Not a regular file");
  for (const auto& [target, cause] : targets) {
    platform.messages.clear();
    parvane.state.HtmlTarget = target;
    EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::OutputError) << target;
    EXPECT_EQ(platform.OnlyMessage(),
              "Error accessing the output file. Please make sure that you have write access to "
              "the target directory, and, in case you want to overwrite an existing file, it is "
              "not write-protected.\n\n" +
                  target + ": " + cause);
  }
  // A missing target folder is reported, not created.
  EXPECT_FALSE(std::filesystem::exists(Path("missing-dir")));
  EXPECT_EQ(ReadBytes(path).substr(0, 13), "ISO-10303-21;");  // the input survives
}

TEST_F(ParvaneWindow, SaveDialogChoosesTheTarget) {
  const std::string path = WriteStep("s.stp", {"#1=A(1);"});
  ASSERT_TRUE(parvane.OpenFileForConversion(path));
  parvane.state.AskForHtmlLocation = true;
  // No answer has been queued for the dialog, which counts as cancelling it: nothing is converted,
  // and the default name is only a suggestion.
  parvane.cmdConvert_Click();  // dialog cancelled
  EXPECT_FALSE(std::filesystem::exists(path + ".htm"));
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Save HTML");
  EXPECT_EQ(platform.dialogs[0].fileName, path + ".htm");
  EXPECT_TRUE(platform.dialogs[0].overwritePrompt);

  platform.dialogAnswers = {Path("elsewhere.htm")};
  parvane.cmdConvert_Click();
  EXPECT_TRUE(std::filesystem::exists(Path("elsewhere.htm")));
  // Browsing has to open the file chosen in the dialog, not the default name beside the STEP file.
  parvane.cmdOeffnen_Click();
  EXPECT_EQ(platform.opened, std::vector<std::string>{Path("elsewhere.htm")});
}

TEST_F(ParvaneWindow, DiagnosticLines) {
  const auto lines = DiagnosticLines("1.2", "05", 1920, 1080, 15, 15, {2, "", 5, 1, 2600});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Parvane 1.2 Revision 05");
  // This entry carries a line break of its own in addition to the 39 underscores.
  EXPECT_EQ(lines[1], std::string(39, '_') + "\r\n");
  EXPECT_EQ(lines[2], "Screen Resolution: 1920 x 1080");
  EXPECT_EQ(lines[5], "Windows XP, Version 5.1.2600");
  EXPECT_EQ(DiagnosticLines("1.2", "05", 1, 1, 15, 15, {1, "", 4, 10, 0})[5],
            "Windows 98, Version 4.10.0");
  // Other systems name themselves through their kernel, as in the diagram tool.
  const struct {
    const char* type;
    // The leading numbers give the version and missing ones count as 0: "23.4" becomes 23.4.0, and
    // "14.0-RELEASE" loses its suffix and becomes 14.0.0. The name only gets a capital first
    // letter, hence "Freebsd", and an empty one becomes "Unknown Platform".
    const char* version;
    const char* shown;
  } kernels[] = {
      {"linux", "6.1.0-18-amd64", "Linux, Version 6.1.0"},
      {"darwin", "23.4", "Darwin, Version 23.4.0"},
      {"freebsd", "14.0-RELEASE", "Freebsd, Version 14.0.0"},
      {"", "", "Unknown Platform, Version 0.0.0"},
  };
  for (const auto& k : kernels)
    EXPECT_EQ(
        DiagnosticLines("1.2", "05", 1, 1, 15, 15, SystemVersionFromKernel(k.type, k.version))[5],
        k.shown);
}

}  // namespace
}  // namespace quorvel::testing
