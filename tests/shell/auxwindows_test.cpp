// The auxiliary windows' rules: the tip cycle and its start-up switch, the file information
// texts, the diagnostic text and the splash's start-up problem report.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "platform/systemtext.h"
#include "shell/diagnostics.h"
#include "shell/fileinfo.h"
#include "shell/frmhaupt.h"
#include "shell/splash.h"
#include "shell/tipoftheday.h"
#include "support/fakeplatform.h"

namespace quorvel {
namespace {

using testing::FakePlatform;

TEST(TipOfTheDay, TwentyTipsDrawnAtRandomRepeatsIncluded) {
  FakePlatform platform;
  // A draw d picks tip int(d * 20) + 1: 0.999999 gives 20, 0.5 gives 11, 0.049 gives 1 and 0.05
  // gives 2. The first value is used up by Form_Load and the other five by the clicks, so the
  // queue must hold one value for each draw; front() on an empty deque is undefined.
  std::deque<double> draws = {0.0, 0.999999, 0.5, 0.5, 0.049, 0.05};
  TipOfTheDay tip(platform, [&] {
    const double d = draws.front();
    draws.pop_front();
    return d;
  });
  tip.Form_Load();
  ASSERT_EQ(tip.tips.size(), 20u);
  EXPECT_EQ(tip.index, 1);
  EXPECT_EQ(tip.DisplayCurrentTip(), TipTable()[0]);
  const int expected[] = {20, 11, 11, 1, 2};
  for (int index : expected) {
    tip.cmdNextTip_Click();
    EXPECT_EQ(tip.index, index);
  }
  EXPECT_EQ(tip.DisplayCurrentTip(), TipTable()[1]);

  // A list that is empty shows nothing.
  TipOfTheDay empty(platform, [] { return 0.3; });
  // Without Form_Load or LoadTips the list has no entries, so the pick must cope with a count of
  // zero and the display must not index the list.
  empty.PickRandomTip();
  EXPECT_EQ(empty.DisplayCurrentTip(), "");
}

TEST(TipOfTheDay, EveryTipComesUpAndTheTextsAreTheProgramsOwn) {
  FakePlatform platform;
  unsigned seed = 7;
  TipOfTheDay tip(platform, [&] {
    // A small fixed generator keeps the run repeatable. The shift leaves 24 bits, and dividing by
    // 2 to the 24th gives a value from 0 up to but not including 1, so the index cannot reach 21.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / 16777216.0;
  });
  tip.LoadTips();
  std::set<int> seen;
  // 400 draws over 20 tips give each about 20 chances, enough for this seed to reach them all.
  for (int i = 0; i < 400; ++i) {
    tip.cmdNextTip_Click();
    ASSERT_GE(tip.index, 1);
    ASSERT_LE(tip.index, 20);
    seen.insert(tip.index);
  }
  EXPECT_EQ(seen.size(), 20u);
  // Texts kept as the program has always shown them, odd spellings included.
  EXPECT_EQ(TipTable()[11],
            "... that according  to an old English system of time units, a moment is considered "
            "tobe one and a half minutes?");
  EXPECT_NE(TipTable()[3].find("Choose \"Auto-add Labels\" in the Settings menu"),
            std::string::npos);
  // rfind with start position 0 can match at the beginning alone, which makes it a prefix test.
  for (const std::string& text : TipTable()) EXPECT_EQ(text.rfind("... ", 0), 0u) << text;
}

TEST(TipOfTheDay, ShowAtStartupSwitchIsWrittenAtOnce) {
  FakePlatform platform;
  platform.keyExists = true;
  platform.settings["ShowTips"] = "True";
  TipOfTheDay tip(platform, [] { return 0.0; });
  tip.Form_Load();
  EXPECT_TRUE(tip.showAtStartup);
  // The argument is the new state of the check box. The setting is compared right after the click,
  // with no closing of the window in between, and in both directions.
  tip.chkLoadTipsAtStartup_Click(false);
  EXPECT_EQ(platform.settings["ShowTips"], "False");
  tip.chkLoadTipsAtStartup_Click(true);
  EXPECT_EQ(platform.settings["ShowTips"], "True");

  // A stored 0 must read as off just as False does. A second object is needed because the switch
  // is read in Form_Load.
  platform.settings["ShowTips"] = "0";
  TipOfTheDay off(platform, [] { return 0.0; });
  off.Form_Load();
  EXPECT_FALSE(off.showAtStartup);
}

TEST(FileInformation, LabelsShowTheHeaderFields) {
  HeaderFields h;
  h.CurrentFileName = "bracket.stp";
  h.FileDescription = "a bracket";
  h.ImplementationLevel = "2;1";
  h.HeaderFileName = "bracket";
  h.TimeStamp = "2026-03-06T10:00:00";
  h.Author = "A. Engineer";
  h.Organization = "Works";
  h.PreprocessorVersion = "pp 1";
  h.OriginatingSystem = "cad 9";
  h.Authorization = "none";
  // The text is split at the first opening brace. The schema part keeps the blank before the
  // brace, which is why lblSchema expects a trailing space.
  h.FileSchema = "AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }";
  const std::vector<FileInfoLabel> labels = FileInfoLabels(h);
  const struct {
    const char* name;
    const char* caption;
    const char* text;
    bool tooltip;
  } expected[] = {
      {"lblCurrent", "", "bracket.stp", false},
      {"lblBerschreibung", "Description:", "a bracket", true},
      {"lblImpLevel", "Implementation Level:", "2;1", true},
      {"lblFileName", "Name:", "bracket", true},
      {"lblTimeStamp", "Time Stamp:", "2026-03-06T10:00:00", true},
      {"lblAuthor", "Author:", "A. Engineer", true},
      {"lblOrg", "Organisation:", "Works", true},
      {"lblProc", "Preprocessor Version:", "pp 1", true},
      {"lblSystem", "Originating System:", "cad 9", true},
      {"lblAuthorisation", "Authorisation:", "none", true},
      {"lblSchema", "", "AUTOMOTIVE_DESIGN ", false},
      {"lblOID", "", "{ 1 0 10303 214 1 1 1 1 }", false},
  };
  // An assertion that ends the test, because the loop below indexes both tables with the same
  // counter, and the frame checks after it use fixed positions up to 11.
  ASSERT_EQ(labels.size(), std::size(expected));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].name, expected[i].name);
    EXPECT_EQ(labels[i].caption, expected[i].caption) << expected[i].name;
    EXPECT_EQ(labels[i].text, expected[i].text) << expected[i].name;
    EXPECT_EQ(labels[i].tooltip, expected[i].tooltip) << expected[i].name;
  }
  EXPECT_EQ(labels[0].frame, " Current File ");
  EXPECT_EQ(labels[1].frame, " FILE_DESCRIPTION ");
  EXPECT_EQ(labels[3].frame, " FILE_NAME ");
  EXPECT_EQ(labels[11].frame, " FILE_SCHEMA ");

  EXPECT_EQ(SplitSchema("CONFIG_CONTROL_DESIGN").schema, "CONFIG_CONTROL_DESIGN");
  // With no brace in the text the identifier becomes the placeholder {-}, and the schema is the
  // text unchanged.
  EXPECT_EQ(SplitSchema("CONFIG_CONTROL_DESIGN").oid, "{-}");
  // Everything from the first brace on belongs to the identifier, further brace groups included.
  EXPECT_EQ(SplitSchema("A{1}{2}").oid, "{1}{2}");
  // Decoded strings where the setting asks for them; the current file's name is the file
  // system's and stays.
  h.CurrentFileName = "b\\X\\E9.stp";
  // The escape X2 encloses UTF-16 code units in hex, so 00FC becomes the letter ü in the decoded
  // label. Without the second argument the label keeps the escape as it stands in the file.
  h.Author = "A. M\\X2\\00FC\\X0\\ller";
  const std::vector<FileInfoLabel> decoded = FileInfoLabels(h, true);
  EXPECT_EQ(decoded[0].text, "b\\X\\E9.stp");
  EXPECT_EQ(decoded[5].text, "A. Müller");
  EXPECT_EQ(FileInfoLabels(h)[5].text, "A. M\\X2\\00FC\\X0\\ller");
  // No file loaded: every label is empty but the identifier's placeholder.
  for (const FileInfoLabel& l : FileInfoLabels(HeaderFields{}))
    EXPECT_EQ(l.text, l.name == "lblOID" ? "{-}" : "") << l.name;
}

TEST(Diagnostics, OperatingSystemLine) {
  // The first number chooses the family: 1 and 2 look up the version within their own group, and a
  // version not listed there gets the joint name, as 4.3 does in group 1 and 10.0 in group 2. With
  // 0 the given name is used, or Unknown Platform when it is empty.
  const struct {
    SystemVersion system;
    const char* text;
  } cases[] = {
      {{1, "", 4, 0, 950}, "Windows 95, Version 4.0.950"},
      {{1, "", 4, 10, 1998}, "Windows 98, Version 4.10.1998"},
      {{1, "", 4, 90, 3000}, "Windows ME, Version 4.90.3000"},
      {{1, "", 4, 3, 1}, "Windows 95/98/ME, Version 4.3.1"},
      {{2, "", 4, 0, 1381}, "Windows NT, Version 4.0.1381"},
      {{2, "", 5, 0, 2195}, "Windows 2000, Version 5.0.2195"},
      {{2, "", 5, 1, 2600}, "Windows XP, Version 5.1.2600"},
      {{2, "", 10, 0, 19045}, "Windows NT/2000/XP, Version 10.0.19045"},
      {{0, "Linux", 6, 1, 0}, "Linux, Version 6.1.0"},
      {{0, "", 1, 2, 3}, "Unknown Platform, Version 1.2.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(OperatingSystemText(c.system), c.text);
}

TEST(Diagnostics, TextOfTheHiddenWindow) {
  FakePlatform platform;
  ShellView noWindows;
  frmHaupt program(platform, noWindows);
  // The counts are set straight on the program's objects, so the text can be checked without
  // loading a file. The new label is number 1, which ActiveLabel then names.
  program.session.table.InstanceCount = 42;
  program.diagram.NeuesLabel("free");
  program.diagram.ActiveIsBox = false;
  program.diagram.ActiveLabel = 1;
  ScreenFacts screen{1920, 1080, 15, 15, {0, "Linux", 6, 1, 0}};
  const std::string rule(39, '_');
  EXPECT_EQ(DiagnosticText(program, screen),
            "Trellith 1.2 Revision 07\r\n" + rule + "\r\n\r\nScreen Resolution: 1920 x 1080\r\n" +
                "Screen.TwipsPerPixelX: 15\r\nScreen.TwipsPerPixelY: 15\r\n"
                "Linux, Version 6.1.0\r\n" +
                rule +
                "\r\nEntities in STEP File: 42\r\nItems placed in current Diagram:\r\n"
                "     - Entities / Attributes: 0\r\n     - Labels: 1\r\n     - Links: 0\r\n"
                "Active item: Label #1\r\n" +
                rule + "\r\nEntries in Label Database: 0\r\n");
  // The active item is described by ActiveIsBox together with the index that belongs to it;
  // ActiveLabel is still 1 here and must be ignored. The twips value shows a fraction where there
  // is one: 7.5, but 15 without a decimal point.
  program.diagram.ActiveIsBox = true;
  program.diagram.ActiveBox = 3;
  screen.twipsPerPixelX = 7.5;
  const std::string text = DiagnosticText(program, screen);
  EXPECT_NE(text.find("\r\nActive item: Entity/Attribute #3\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nScreen.TwipsPerPixelX: 7.5\r\n"), std::string::npos);
}

TEST(Splash, StartUpProblemReportAndVersions) {
  FakePlatform platform;
  // Code 2 must stay silent and code 1 must show one message, so the empty list is checked before
  // the second call.
  ShowFehler(platform, 2);
  EXPECT_TRUE(platform.messages.empty());
  ShowFehler(platform, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Trellith");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(platform.messages[0].text.find("the file \"label_database.csv\" is present"),
            std::string::npos);
  EXPECT_EQ(SplashVersionText(), "Version 1.2 Revision 07");
  EXPECT_EQ(AboutVersionText(), "Version 1.2");
}

}  // namespace
}  // namespace quorvel
