// The main window's core: start-up, command line, dispatch, settings commands, open and parse.
#include "shell/frmhaupt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>

#include "shell/menutree.h"
#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel {
namespace {

using testing::FakePlatform;
using testing::StepText;
using testing::TempDir;

// Writes down the order of the calls the core makes to its windows. When the main window is shown
// it also notes the STEP file known at that moment, which tells whether a file was opened before
// or after. The core pointer must be set before Form_Load, because ShowMainWindow follows it.
struct RecordingView : ShellView {
  frmHaupt* core = nullptr;
  std::vector<std::string> calls;
  std::string stepFileWhenShown = "(not shown)";
  void ShowMainWindow() override {
    calls.push_back("show");
    stepFileWhenShown = core->session.op.StepFile;
  }
  void ShowTipOfTheDay() override { calls.push_back("tip"); }
  void ShowFileInfo() override { calls.push_back("fileinfo"); }
  void ShowAbout() override { calls.push_back("about"); }
  void CloseMainWindow() override { calls.push_back("close"); }
  void UnloadSecondaryWindows() override { calls.push_back("unload"); }
};

// The counts matter to the tests: 12 lines and 3 entities show up in the file label before and
// after the parse. The references form a chain from #1 to #2 to #3, and the last line is the end
// mark that a complete file needs.
const std::string kSmallFile =
    StepText({"ISO-10303-21;", "HEADER;", "FILE_DESCRIPTION(('small'),'2;1');",
              "FILE_NAME('a.stp','2026-01-01',('me'),('us'),'pp','os','');",
              "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));", "ENDSEC;", "DATA;",
              "#1=PRODUCT('P','part','',(#2));", "#2=PRODUCT_CONTEXT('',#3,'mechanical');",
              "#3=APPLICATION_CONTEXT('design');", "ENDSEC;", "END-ISO-10303-21;"});

// Fixture with a fresh core, fake platform and folder for each test. The core is built from the
// platform and the view, so both are declared before it and are destroyed after it. Tests may
// change the platform first, since nothing is loaded until Start runs Form_Load.
class MainWindowCore : public ::testing::Test {
 protected:
  // The data folder of a first start is the test's own.
  MainWindowCore() {
    view.core = &core;
    platform.appDataDirectory = dir.path() + "/data";
  }
  void Start(const std::string& commandLine = "") { core.Form_Load(commandLine); }

  TempDir dir;
  FakePlatform platform;
  RecordingView view;
  frmHaupt core{platform, view};
  WindowState& w = core.window;
};

TEST_F(MainWindowCore, StartUpWithoutStoredSettings) {
  // The working directory is set to the parent of the data folder, so a start that wrongly took it
  // as the diagram folder would fail the comparison below.
  platform.currentDirectory = dir.path();
  Start();
  EXPECT_EQ(w.caption, "Trellith");
  EXPECT_EQ(w.panels["Status"], "No STEP File loaded.");
  EXPECT_EQ(w.Text("lblVersion"), "v1.2");
  EXPECT_EQ(w.panels["Grid"], "Grid");
  EXPECT_EQ(w.panels["Connect"], "Perpendicular");
  EXPECT_EQ(w.panels["Autolabel"], "Auto-Label");
  // Not the working directory: the user's data folder, with the starter label database.
  EXPECT_EQ(core.settings.DiagramDir, dir.path() + "/data");
  EXPECT_EQ(platform.settings["DiagramDir"], dir.path() + "/data");
  EXPECT_GT(core.labelDatabase.LabelDatabaseCount(), 0);
  EXPECT_TRUE(dir.Exists(dir.path() + "/data/label_database.csv"));
  EXPECT_EQ(platform.settings["ShowTips"], "True");
  // The exact list fixes the order as well: the main window comes before the tip window, and no
  // other window call is made.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"show", "tip"}));

  for (const ToolbarButton& b : MainToolbarButtons()) {
    // Entries without a key cannot be looked up, and the tooltip of Hilfe depends on whether the
    // documentation is found, so it is checked on its own below.
    if (b.key.empty() || b.key == "Hilfe") continue;
    EXPECT_EQ(w.Button(b.key).tooltip, b.tooltip) << b.key;
  }
  EXPECT_TRUE(w.Button("OpenStep").enabled);
  EXPECT_FALSE(w.Button("ParseFile").enabled);
  EXPECT_FALSE(w.Button("Cancel").enabled);
  EXPECT_FALSE(w.Control("mnuParse").enabled);
  EXPECT_FALSE(w.Control("mnuStrich1").visible);
  // No documentation next to the program.
  EXPECT_FALSE(w.Button("Hilfe").enabled);
  EXPECT_EQ(w.Button("Hilfe").tooltip, "Documentation not installed");
  EXPECT_FALSE(w.Control("mnuDoku").enabled);
}

TEST_F(MainWindowCore, StartUpReadsStoredSettingsAndFindsTheDocumentation) {
  dir.Write("Trellith.pdf", "%PDF-1.4");
  // The documentation lies in the folder named by the stored DiagramDir. ShowTips is off, so the
  // view must record the main window alone, and one recent file is enough to bring up the menu's
  // dividing line.
  platform.settings = {{"DiagramDir", dir.path()},
                       {"Screenshot Fullscreen", "True"},
                       {"ShowTips", "False"},
                       {"Snap To Grid", "False"},
                       {"Last File 1", "/data/recent.stp"}};
  platform.keyExists = true;
  Start();
  EXPECT_EQ(w.Button("Snapshot").tooltip, "Copy the Diagram to the Clipboard");
  EXPECT_EQ(w.panels["Grid"], "");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(w.Control("mnuStrich1").visible);
  EXPECT_EQ(w.Control("mnuLetzteDatei1").caption, "&1 /data/recent.stp");
  EXPECT_TRUE(w.Button("Hilfe").enabled);
  EXPECT_EQ(w.Button("Hilfe").tooltip, "Display the Trellith Documentation");
  // The button and the menu entry must lead to the same file, hence the same path twice in the
  // list of opened files.
  core.Toolbar_ButtonClick("Hilfe");
  core.Menu_Click("mnuDoku");
  EXPECT_EQ(platform.opened,
            (std::vector<std::string>{dir.path() + "/Trellith.pdf", dir.path() + "/Trellith.pdf"}));
}

TEST_F(MainWindowCore, CommandLineOpensAfterTheWindowIsShown) {
  const std::string path = dir.Write("bracket.stp", kSmallFile);
  // The quotes belong to the command line and not to the path; CommandLine must hold the path
  // without them.
  Start("\"" + path + "\"");
  // An empty name at the moment of showing means that the window came up first and the file was
  // opened afterwards.
  EXPECT_EQ(view.stepFileWhenShown, "");
  EXPECT_EQ(core.CommandLine, path);
  EXPECT_EQ(w.caption, "Trellith - bracket.stp");
  EXPECT_EQ(w.panels["Status"], "Ready to parse file...");
  EXPECT_EQ(core.settings.RecentFiles[0], path);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MainWindowCore, RelativeCommandLineIsStoredAbsolutely) {
  std::filesystem::create_directory(dir.path() + "/examples");
  dir.Write("examples/bracket.stp", kSmallFile);
  // The relative path is resolved against the platform's current directory. The recent file entry
  // must be absolute, since a later start from another folder could not find a relative one.
  platform.currentDirectory = dir.path();
  Start("examples/bracket.stp");
  EXPECT_EQ(w.caption, "Trellith - bracket.stp");
  EXPECT_EQ(platform.settings["Last File 1"], dir.path() + "/examples/bracket.stp");
}

TEST_F(MainWindowCore, CommandLineEndingsInAnyLetterCase) {
  // The ending is compared without regard to case, but the caption and the stored path keep the
  // letters as they were given.
  const std::string upper = dir.Write("BRACKET.STP", kSmallFile);
  Start(upper);
  EXPECT_EQ(w.caption, "Trellith - BRACKET.STP");
  EXPECT_EQ(core.session.op.StepFile, upper);
}

TEST_F(MainWindowCore, DroppedFileOpensLikeTheCommandLine) {
  Start();
  core.Form_FileDropped(dir.Write("dropped.p21", kSmallFile));
  EXPECT_EQ(w.caption, "Trellith - dropped.p21");
  // This file has the same valid STEP content as the one before, so it is its ending that gets it
  // refused. The earlier file stays open.
  core.Form_FileDropped(dir.Write("notes.txt", kSmallFile));
  EXPECT_EQ(w.caption, "Trellith - dropped.p21");
}

TEST_F(MainWindowCore, OpenAndParseThroughTheToolbar) {
  Start();
  const std::string path = dir.Write("a.stp", kSmallFile);
  platform.dialogAnswers = {path};
  core.Toolbar_ButtonClick("OpenStep");
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Open a STEP File");
  EXPECT_EQ(w.panels["Status"], "Ready to parse file...");
  // Before the parse the label counts lines, afterwards entities, so the same file shows 12 and
  // then 3.
  EXPECT_EQ(w.Text("lblDateiname"), "a.stp (12 lines)");
  EXPECT_TRUE(w.Button("ParseFile").enabled);
  EXPECT_TRUE(w.Control("mnuLetzteDatei1").visible);
  EXPECT_EQ(platform.settings["Last File 1"], path);

  core.Toolbar_ButtonClick("ParseFile");
  EXPECT_EQ(platform.OnlyMessage(), "STEP File successfully parsed in 0:00:00");
  EXPECT_EQ(w.panels["Status"], "Choose item to add to Diagram");
  EXPECT_EQ(w.Text("lblDateiname"), "a.stp (3 entities)");
  EXPECT_EQ(
      w.lists["cmbEntityWahl"].items,
      (std::vector<std::string>{"#1=PRODUCT", "#2=PRODUCT_CONTEXT", "#3=APPLICATION_CONTEXT"}));
  // The first entity is selected without a click, which lets a double click on the diagram place
  // it at once.
  EXPECT_EQ(w.lists["cmbEntityWahl"].selected, 0);
  EXPECT_TRUE(w.Control("mnuSaveParsed").enabled);
  EXPECT_FALSE(w.Button("Cancel").enabled);
  EXPECT_EQ(w.pointer, Pointer::Normal);
}

TEST_F(MainWindowCore, RecentFileEntryOpensItsFile) {
  const std::string first = dir.Write("first.stp", kSmallFile);
  const std::string second = dir.Write("second.step", kSmallFile);
  Start();
  core.Form_FileDropped(first);
  core.Form_FileDropped(second);
  // The newest file takes the first place, so first.stp has moved to the second. Opening it from
  // there swaps the two and must not leave a second entry for the same file.
  EXPECT_EQ(w.Control("mnuLetzteDatei2").caption.substr(0, 3), "&2 ");
  core.Menu_Click("mnuLetzteDatei2");
  EXPECT_EQ(w.caption, "Trellith - first.stp");
  EXPECT_EQ(core.settings.RecentFiles[0], first);
  EXPECT_EQ(core.settings.RecentFiles[1], second);
}

// While a command runs, the window takes only "Cancel"; a close waits for the command to stop.
TEST_F(MainWindowCore, CancelAndCloseDuringParse) {
  Start();
  core.Form_FileDropped(dir.Write("a.stp", kSmallFile));
  platform.tickStep = 50;
  bool closeAllowed = true;
  // The hook runs inside the parse, when it gives way to waiting events. Calls made here enter the
  // core a second time, as clicks during a long command do. It acts on one DoEvents call alone, so
  // the requests are not repeated.
  platform.onDoEvents = [&](int call) {
    if (call != 2) return;
    core.Toolbar_ButtonClick("OpenStep");  // ignored: no dialog
    core.Menu_Click("mnuSaveDefaults");    // ignored: no message
    // The answer is no while the parse runs, but the wish to close is kept and the parse is told
    // to stop.
    closeAllowed = core.Form_QueryUnload();
  };
  core.Toolbar_ButtonClick("ParseFile");
  EXPECT_FALSE(closeAllowed);
  EXPECT_TRUE(platform.dialogs.empty());
  // A single message also proves that saving the defaults was ignored, since that command would
  // have added its own.
  EXPECT_EQ(platform.OnlyMessage(), "File parsing aborted.");
  EXPECT_EQ(w.panels["Status"], "Ready to parse file...");
  EXPECT_TRUE(w.Button("ParseFile").enabled);
  EXPECT_FALSE(w.Button("Cancel").enabled);
  // The request must be cleared when the command ends, or the next command would see it and stop
  // too.
  EXPECT_FALSE(core.session.op.AbortRequested);
  // Once the parse has stopped, the core itself asks the view to close. The user does not have to
  // close a second time, and the next query is then allowed.
  EXPECT_EQ(view.calls.back(), "close");
  EXPECT_TRUE(core.Form_QueryUnload());
}

// After any failed open nothing of the previous file is shown: the load discarded its table.
TEST_F(MainWindowCore, FailedOpenReturnsToNoFileLoaded) {
  Start();
  const std::string notStep = "Sorry, this file doesn't seem to be a valid STEP file.";
  // Four ways to fail: no such file, a folder in place of a file, a text without the STEP start
  // line, and a file with a start line but no closing END-ISO line. The messages differ, but the
  // window must end in the same state.
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.path() + "/missing.stp", "That file does not exist."},
      {dir.path(),
       "Error accessing the input file. Please make sure that you have read access to the file."},
      {dir.Write("notstep.stp", "HELLO WORLD\r\n"), notStep},
      {dir.Write("cut.stp",
                 StepText({"ISO-10303-21;", "HEADER;", "ENDSEC;", "DATA;", "#1=A();", "ENDSEC;"})),
       notStep},
  };
  const std::string good = dir.Write("good.stp", kSmallFile);
  for (const auto& c : cases) {
    // A parsed file is on show when the next open fails.
    core.Form_FileDropped(good);
    // The parse fills the table, the entity list and the enabled buttons, so that there is
    // something for the failed open to take away. Its success message is cleared, because
    // OnlyMessage below expects a single one.
    core.Toolbar_ButtonClick("ParseFile");
    ASSERT_EQ(w.lists["cmbEntityWahl"].items.size(), 3u);
    platform.messages.clear();

    platform.dialogAnswers = {c.path};
    core.Toolbar_ButtonClick("OpenStep");
    // The comparison covers the length of the expected text, so the message may go on after it.
    EXPECT_EQ(platform.OnlyMessage().substr(0, c.message.size()), c.message) << c.path;
    EXPECT_EQ(w.panels["Status"], "No STEP file loaded.");
    EXPECT_EQ(w.caption, "Trellith");
    EXPECT_EQ(w.Text("lblDateiname"), "") << c.path;
    EXPECT_EQ(w.progress["barParse"], 0) << c.path;
    EXPECT_TRUE(w.lists["cmbEntityWahl"].items.empty()) << c.path;
    EXPECT_EQ(w.lists["cmbEntityWahl"].selected, -1);
    EXPECT_FALSE(w.Control("cmbEntityWahl").enabled) << c.path;
    EXPECT_FALSE(w.Control("picDiagram").enabled);
    EXPECT_EQ(core.session.table.InstanceCount, 0);
    // The commands that open a file must stay usable, or the user could not try another one after
    // the failure.
    EXPECT_TRUE(w.Button("OpenStep").enabled);
    EXPECT_TRUE(w.Control("mnuFile").enabled);
    for (const char* key : {"ParseFile", "FileInfo", "SaveDiagram", "PrintDiagram", "Suchen",
                            "Liste", "Label", "Cancel"})
      EXPECT_FALSE(w.Button(key).enabled) << key << " " << c.path;
    for (const char* menu : {"mnuParse", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"})
      EXPECT_FALSE(w.Control(menu).enabled) << menu << " " << c.path;
    EXPECT_EQ(w.pointer, Pointer::Normal);
  }
}

TEST_F(MainWindowCore, SwitchesToggleTheirCheckMarksAndPanels) {
  Start();
  // Each row ties a menu entry to its setting through a pointer to member, and to a status panel
  // where it has one; null means there is no panel to compare.
  const struct {
    const char* menu;
    bool UserSettings::*flag;
    const char* panel;
    const char* panelWhenOn;
    const char* panelWhenOff;
  } cases[] = {
      {"mnuLabels", &UserSettings::AutoLabel, "Autolabel", "Auto-Label", ""},
      {"mnuGrid", &UserSettings::SnapToGrid, "Grid", "Grid", ""},
      {"mnuEckig", &UserSettings::StraightConnections, "Connect", "Straight", "Perpendicular"},
      {"mnuFullscreen", &UserSettings::ScreenshotFullscreen, nullptr, nullptr, nullptr},
      {"mnuDefaultPrinter", &UserSettings::AlwaysDefaultPrinter, nullptr, nullptr, nullptr},
      {"mnuKeineFarben", &UserSettings::DisregardColors, nullptr, nullptr, nullptr},
      {"mnuDecoded", &UserSettings::ShowDecodedStrings, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Two rounds test both directions and leave each setting as it was found, so the rows do not
    // affect each other or the checks after the loop.
    for (int round = 0; round < 2; ++round) {
      const bool before = core.settings.*c.flag;
      core.Menu_Click(c.menu);
      const bool now = core.settings.*c.flag;
      EXPECT_EQ(now, !before) << c.menu;
      // "Perpendicular Connections" is checked while connections are not straight.
      const bool checkedWhenOn = std::string(c.menu) != "mnuEckig";
      // For mnuEckig the check mark is the reverse of the flag: with StraightConnections false,
      // the entry is checked and the panel reads Perpendicular.
      EXPECT_EQ(w.Control(c.menu).checked, now == checkedWhenOn) << c.menu;
      if (c.panel) {
        EXPECT_EQ(w.panels[c.panel], now ? c.panelWhenOn : c.panelWhenOff) << c.menu;
      }
    }
  }
  core.Menu_Click("mnuFullscreen");
  EXPECT_EQ(w.Button("Snapshot").tooltip, "Copy the Diagram to the Clipboard");
  EXPECT_TRUE(platform.messages.empty());
  // Changes are not stored until the defaults are saved.
  EXPECT_EQ(platform.settings["Screenshot Fullscreen"], "False");
}

TEST_F(MainWindowCore, FitToPageWarnsOnlyWhenSwitchedOn) {
  Start();
  core.Menu_Click("mnuFitToPage");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(platform.messages[0].text.substr(0, 40), "Enabling this option may result in poor ");
  EXPECT_TRUE(w.Control("mnuFitToPage").checked);
  // The second click switches the option off. The message count stays at 1, because turning it off
  // has nothing to warn about.
  core.Menu_Click("mnuFitToPage");
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(w.Control("mnuFitToPage").checked);
}

TEST_F(MainWindowCore, ColourAndFontDialogs) {
  Start();
  // The answers are taken in order, and nullopt stands for a cancelled dialog. The first click
  // therefore leaves the colour at its default, though its title is still recorded, which is why
  // the background title appears twice.
  platform.colorAnswers = {std::nullopt, 0x0000FF, 0x00FF00, 0xFF0000};
  core.Menu_Click("mnuBackColor");  // cancelled
  EXPECT_EQ(core.settings.ColorBack, kDefaultColorBack);
  core.Menu_Click("mnuBackColor");
  core.Menu_Click("mnuForeColor");
  core.Menu_Click("mnuActiveColor");
  EXPECT_EQ(platform.colorDialogs,
            (std::vector<std::string>{"Choose Background Color", "Choose Background Color",
                                      "Choose Foreground Color", "Choose Color for active Items"}));
  EXPECT_EQ(core.settings.ColorBack, 0x0000FF);
  EXPECT_EQ(core.settings.ColorFore, 0x00FF00);
  EXPECT_EQ(core.settings.ColorActive, 0xFF0000);

  // The size is rounded just for the dialog's preset, 9.75 to 10. What the dialog returns is kept
  // as it is, so 11.5 stays 11.5 in the settings and in the stored text.
  core.settings.FontEntity.Size = 9.75;
  // There is one answer for two dialogs; the second finds none left, counts as cancelled and
  // leaves the label font at Arial.
  platform.fontAnswers = {FontSpec{"Liberation Mono", 11.5, true, true, false, false}};
  core.Menu_Click("mnuFontEntity");
  core.Menu_Click("mnuFontLabel");  // cancelled
  ASSERT_EQ(platform.fontDialogs.size(), 2u);
  EXPECT_EQ(platform.fontDialogs[0].first, "Choose default Font for Entities and Attributes");
  EXPECT_DOUBLE_EQ(platform.fontDialogs[0].second.Size, 10);  // preset rounded to a whole point
  EXPECT_EQ(platform.fontDialogs[1].first, "Choose default Font for Labels");
  EXPECT_EQ(core.settings.FontEntity.Name, "Liberation Mono");
  EXPECT_DOUBLE_EQ(core.settings.FontEntity.Size, 11.5);
  EXPECT_EQ(core.settings.FontLabel.Name, "Arial");

  // Saved, changed, loaded again: the saved values come back.
  core.Menu_Click("mnuSaveDefaults");
  // Colours are stored as decimal text, so 0x00FF00 becomes 65280.
  EXPECT_EQ(platform.settings["ColorFore"], std::to_string(0x00FF00));
  EXPECT_EQ(platform.settings["FontEntity.Size"], "11.5");
  core.settings.ColorFore = 0;
  // This switches the grid off in memory. Loading must bring back the flag and also refresh the
  // panel, or the status bar would contradict the setting.
  core.Menu_Click("mnuGrid");
  core.Menu_Click("mnuLoadDefaults");
  EXPECT_EQ(core.settings.ColorFore, 0x00FF00);
  EXPECT_TRUE(core.settings.SnapToGrid);
  EXPECT_EQ(w.panels["Grid"], "Grid");
}

TEST_F(MainWindowCore, ShutdownAndUnknownCommands) {
  Start();
  core.Toolbar_ButtonClick("openstep");  // keys are compared exactly
  core.Toolbar_ButtonClick("Nothing");
  core.Menu_Click("mnuNothing");
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_TRUE(platform.messages.empty());
  // Exit asks the view to close and does no more; the secondary windows go later, when Form_Unload
  // runs.
  core.Menu_Click("mnuExit");
  EXPECT_EQ(view.calls.back(), "close");
  core.Form_Unload();
  EXPECT_EQ(view.calls.back(), "unload");
}

// A program with b.stp, then a.stp opened and parsed and one box placed: a changed diagram.
struct ChangedProgram {
  // The order matters: b.stp is opened first, so it ends in the second recent slot, which the
  // recent file case opens. The double click places the entity selected after the parse, and this
  // makes the diagram changed. The messages are cleared last, so that messages[0] in the tests is
  // the question and not the parse result.
  explicit ChangedProgram(TempDir& dir) {
    view.core = &core;
    platform.appDataDirectory = dir.path() + "/data";
    core.Form_Load("");
    core.Form_FileDropped(dir.Write("b.stp", kSmallFile));
    core.Form_FileDropped(dir.Write("a.stp", kSmallFile));
    core.Toolbar_ButtonClick("ParseFile");
    core.picDiagram_DblClick();
    platform.messages.clear();
  }
  FakePlatform platform;
  RecordingView view;
  frmHaupt core{platform, view};
};

TEST(UnsavedChanges, EveryCommandThatDiscardsAChangedDiagramAsksFirst) {
  TempDir dir;
  const std::string other = dir.Write("other.stp", kSmallFile);
  // Each command is wrapped to return a bool. Those that return nothing use the comma operator to
  // give false, so that just the close case reports through its result.
  const struct {
    const char* name;
    std::function<bool(frmHaupt&)> command;  // true when the window may close
    const char* question;
  } cases[] = {
      {"close", [](frmHaupt& c) { return c.Form_QueryUnload(); }, "closing"},
      {"OpenStep", [](frmHaupt& c) { return c.Toolbar_ButtonClick("OpenStep"), false; },
       "opening another STEP file"},
      {"mnuOpenStep", [](frmHaupt& c) { return c.Menu_Click("mnuOpenStep"), false; },
       "opening another STEP file"},
      {"OpenDiagram", [](frmHaupt& c) { return c.Toolbar_ButtonClick("OpenDiagram"), false; },
       "loading another diagram"},
      {"mnuLoadParsed", [](frmHaupt& c) { return c.Menu_Click("mnuLoadParsed"), false; },
       "loading another diagram"},
      {"recent file", [](frmHaupt& c) { return c.Menu_Click("mnuLetzteDatei2"), false; },
       "opening another file"},
      {"drop", [&](frmHaupt& c) { return c.Form_FileDropped(other), false; },
       "opening another file"},
      {"ClearDiagram", [](frmHaupt& c) { return c.Toolbar_ButtonClick("ClearDiagram"), false; },
       "clearing it"},
      {"ParseFile", [](frmHaupt& c) { return c.Toolbar_ButtonClick("ParseFile"), false; },
       "parsing the file again"},
  };
  for (const auto& c : cases) {
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Discard}) {
      // A new program for each answer, because Discard destroys the diagram that the next round
      // needs. The folder is shared and its files are written again with the same content.
      ChangedProgram p(dir);
      ASSERT_EQ(p.core.WindowTitle(), "Trellith - a.stp*") << c.name;
      p.platform.msgAnswers = {answer};
      const bool mayClose = c.command(p.core);
      ASSERT_FALSE(p.platform.messages.empty()) << c.name;
      const testing::ShownMessage& asked = p.platform.messages[0];
      EXPECT_EQ(asked.text,
                std::string("The diagram has changed. Save it before ") + c.question + "?")
          << c.name;
      EXPECT_EQ(asked.buttons, MsgButtons::SaveDiscardCancel);
      // Cancel keeps everything; Discard lets the command go on.
      const bool wentOn = mayClose || !p.platform.dialogs.empty() ||
                          p.core.diagram.BoxCount() == 0 ||
                          p.core.window.caption != "Trellith - a.stp";
      EXPECT_EQ(wentOn, answer == MsgResult::Discard) << c.name;
    }
  }
}

TEST(UnsavedChanges, SaveRunsTheSaveAndOnlyACompletedSaveLetsTheCommandGoOn) {
  TempDir dir;
  ChangedProgram p(dir);
  // The save dialog cancelled: nothing is discarded and the diagram stays changed.
  p.platform.msgAnswers = {MsgResult::Save};
  // No dialog answer is waiting, so the save dialog counts as cancelled. The user chose Save and
  // nothing was saved, so the close must be refused.
  EXPECT_FALSE(p.core.Form_QueryUnload());
  ASSERT_EQ(p.platform.dialogs.size(), 1u);
  EXPECT_EQ(p.platform.dialogs[0].title, "Save Trellith");
  EXPECT_TRUE(p.core.DiagramChanged());
  // A save that fails keeps everything too.
  p.platform.msgAnswers = {MsgResult::Save};
  // The folder does not exist and the write fails. The box count of 1 shows that clearing did not
  // go ahead after the failed save.
  p.platform.dialogAnswers = {dir.path() + "/missing/folder/a.trl"};
  p.core.Toolbar_ButtonClick("ClearDiagram");
  EXPECT_EQ(p.core.diagram.BoxCount(), 1);
  EXPECT_TRUE(p.core.DiagramChanged());
  // Saved: the command goes on, and the title loses its mark.
  p.platform.msgAnswers = {MsgResult::Save};
  p.platform.dialogAnswers = {dir.path() + "/a.trl"};
  // The answer Save now leads to a written file, so the same call that was refused above returns
  // true.
  EXPECT_TRUE(p.core.Form_QueryUnload());
  EXPECT_TRUE(dir.Exists(dir.path() + "/a.trl"));
  EXPECT_EQ(p.core.WindowTitle(), "Trellith - a.stp");
}

TEST(UnsavedChanges, SavesAndLoadsClearTheMarkAndChangesSetIt) {
  TempDir dir;
  ChangedProgram p(dir);
  frmHaupt& core = p.core;
  p.platform.dialogAnswers = {dir.path() + "/a.trl"};
  core.Toolbar_ButtonClick("SaveDiagram");
  EXPECT_FALSE(core.DiagramChanged());
  // Nothing to lose: no question.
  p.platform.messages.clear();
  EXPECT_TRUE(core.Form_QueryUnload());
  EXPECT_TRUE(p.platform.messages.empty());

  // A setting the file keeps changes the diagram; one it does not keep leaves it alone.
  core.Menu_Click("mnuFitToPage");
  core.Menu_Click("mnuFitToPage");
  EXPECT_FALSE(core.DiagramChanged());
  core.Menu_Click("mnuGrid");
  EXPECT_TRUE(core.DiagramChanged());
  EXPECT_EQ(core.WindowTitle(), "Trellith - a.stp*");

  // The grid change above has marked the diagram, so loading asks first and needs this answer
  // before it reaches the dialog.
  p.platform.msgAnswers = {MsgResult::Discard};
  p.platform.dialogAnswers = {dir.path() + "/a.trl"};
  core.Toolbar_ButtonClick("OpenDiagram");
  EXPECT_EQ(core.diagram.BoxCount(), 1);
  EXPECT_FALSE(core.DiagramChanged());
  // The load has cleared the mark, so what is seen after these calls comes from the mouse alone: a
  // press and a drag must set it without any menu command.
  core.Item_MouseDown(false, 1, 1);
  core.picDiagram_MouseDown(1, 0, 10, 10);
  core.picDiagram_MouseMove(1, 0, 900, 900);
  EXPECT_TRUE(core.DiagramChanged());
}

// A diagram with every table at its limit saves and loads whole (counters of 16 bits wrapped at
// 32,767 and never ended).
TEST(DiagramLimits, AFullDiagramSavesAndLoads) {
  TempDir dir;
  ChangedProgram p(dir);
  // The tables are counted from 1 and entry 0 is unused, so holding kMaxDiagramItems items takes
  // one element more.
  const auto n = static_cast<std::size_t>(kMaxDiagramItems) + 1;
  std::vector<DiagramBox> boxes(n);
  std::vector<DiagramLabel> labels(n);
  std::vector<LinkRecord> links(n);
  for (std::int32_t i = 1; i <= kMaxDiagramItems; ++i) {
    DiagramBox& b = boxes[static_cast<std::size_t>(i)];
    b.Text = "#2=PRODUCT_ CONTEXT";
    b.BoxInstance = 2;
    // The boxes are laid out in rows of 100. Box 250 stands at 50 * 300 = 15000 from the left and
    // 2 * 90 = 180 from the top.
    b.Left = (i % 100) * 300;
    b.Top = (i / 100) * 90;
    labels[static_cast<std::size_t>(i)].Text = "L";
    LinkRecord& k = links[static_cast<std::size_t>(i)];
    k.FromBox = i;
    // The links form a ring, each box leading to the next. For the last one the remainder is 0, so
    // it leads back to box 1, which the check after loading relies on.
    k.ToBox = i % kMaxDiagramItems + 1;
    k.LabelIndex = i;
  }
  // The box placed by ChangedProgram belonged to #1 and is about to be replaced, so that entity
  // gives up its box. All the new boxes show #2, which gets box 1 as its index. The entity table
  // has to agree with the tables restored next.
  p.core.session.table[1].TextBoxIndex(0);
  p.core.session.table[2].TextBoxIndex(1);
  p.core.diagram.RestoreTables(std::move(boxes), std::move(labels), std::move(links));
  ASSERT_TRUE(p.core.diagramFile.WriteDiagramFile(dir.path() + "/full.trl"));

  // The restored diagram counts as changed, so opening the file asks first and Discard lets it go
  // on.
  p.platform.msgAnswers = {MsgResult::Discard};
  p.platform.dialogAnswers = {dir.path() + "/full.trl"};
  p.core.Toolbar_ButtonClick("OpenDiagram");
  EXPECT_EQ(p.core.diagram.BoxCount(), kMaxDiagramItems);
  EXPECT_EQ(p.core.diagram.LabelCount(), kMaxDiagramItems);
  EXPECT_EQ(p.core.diagram.LinkCount(), kMaxDiagramItems);
  EXPECT_EQ(p.core.diagram.Link(kMaxDiagramItems).ToBox, 1);
  EXPECT_FALSE(p.core.DiagramChanged());
}

TEST(UnsavedChanges, ExportProposesTheDiagramsNameBesideIt) {
  TempDir dir;
  ChangedProgram p(dir);
  p.platform.dialogAnswers = {dir.path() + "/saved.trl"};
  p.core.Toolbar_ButtonClick("SaveDiagram");
  // The one dialog answer was used by the save, so the export dialog is cancelled after its
  // proposal has been recorded. The folder and the name come from the saved diagram, with the
  // ending changed from trl to svg.
  p.core.Menu_Click("mnuExport");
  ASSERT_EQ(p.platform.dialogs.size(), 2u);
  EXPECT_EQ(p.platform.dialogs[1].title, "Export Diagram");
  EXPECT_EQ(p.platform.dialogs[1].initialDir, dir.path());
  EXPECT_EQ(p.platform.dialogs[1].fileName, "saved.svg");
}

// Memory running out inside a command ends that command with a message; the program goes on
// and takes the next command.
TEST(MainWindowCoreMemory, RunningOutOfMemoryEndsTheCommandNotTheProgram) {
  struct Platform : FakePlatform {
    int failures = 1;
    std::string ShowOpen(const FileDialogOptions& options) override {
      // The first call throws and counts down to 0; later calls reach the ordinary fake dialog.
      // The same command can so be tried twice, once without memory and once with it.
      if (failures-- > 0) throw std::bad_alloc();
      return FakePlatform::ShowOpen(options);
    }
  } platform;
  TempDir dir;
  RecordingView view;
  frmHaupt core{platform, view};
  // This must come before Form_Load, which shows the main window and makes the view read the core.
  view.core = &core;
  core.Form_Load("");
  core.Menu_Click("mnuOpenStep");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, kNotEnoughMemory);
  // The exception leaves the command half way, so the pointer must be set back on that path as
  // well.
  EXPECT_EQ(core.window.pointer, Pointer::Normal);
  platform.messages.clear();
  platform.dialogAnswers.push_back(dir.Write("a.stp", kSmallFile));
  core.Menu_Click("mnuOpenStep");
  // The second attempt uses the same core. No new message and the right file name show that the
  // failed command left nothing behind that blocks the next one.
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_EQ(core.session.op.StepFile, dir.path() + "/a.stp");
}

}  // namespace
}  // namespace quorvel
