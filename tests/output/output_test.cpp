// Printing, clipboard snapshots and export as the core runs them, against scripted devices.
#include "output/output.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "diagram/diagramfixture.h"
#include "output/outputareas.h"

namespace quorvel {
namespace {

// Records what the output commands ask of the printer, the preview, the clipboard and the files.
struct ScriptedDevices : OutputDevices {
  // The printer and preview calls in the order they came. Clipboard copies and exports go to their
  // own lists below, so an empty list here says nothing about those.
  std::vector<std::string> calls;
  std::deque<bool> previewAnswers;  // true: "&Print"; none left: "&Close"
  // Runs inside ShowPreview, after "show" is logged and before the answer is taken, so a test can
  // look at the settings while the command still waits on the preview.
  std::function<void()> whilePreviewShown;
  // Handed back as they stand by the calls below; an empty text means success.
  std::string printError, clipboardError, exportError;
  // Gets one page when the preview opens and one more for each print, so a size of 1 means a
  // preview from which nothing was printed.
  std::vector<PageContent> pages;
  // The lists are held by value, so a test can still look at what was copied after the diagram has
  // been redrawn.
  std::vector<std::pair<DisplayList, TwipsRect>> copies;
  std::vector<std::pair<DisplayList, ExportRequest>> exports;

  void ShowPrinterDialog() override { calls.push_back("dialog"); }
  void OpenPreview(const PageContent& page) override {
    calls.push_back("preview");
    pages.push_back(page);
  }
  bool ShowPreview() override {
    calls.push_back("show");
    if (whilePreviewShown) whilePreviewShown();
    // Running out of answers closes the preview. The command shows the preview again after each
    // print, so this is what ends its loop.
    if (previewAnswers.empty()) return false;
    const bool print = previewAnswers.front();
    previewAnswers.pop_front();
    return print;
  }
  std::string PrintPage(const PageContent& page) override {
    calls.push_back("print");
    pages.push_back(page);
    return printError;
  }
  void ClosePreview() override { calls.push_back("close"); }
  std::string CopyToClipboard(const DisplayList& list, const TwipsRect& area) override {
    copies.emplace_back(list, area);
    return clipboardError;
  }
  std::string WriteExport(const DisplayList& list, const ExportRequest& request) override {
    exports.emplace_back(list, request);
    return exportError;
  }
};

// The diagram hands the released rubber band to the output, as the main window does.
struct ForwardingHost : ScriptedHost {
  Output* output = nullptr;
  // Reached when the mouse is released at the end of a selection. The base class goes first, then
  // the output makes the copy; without the second call a drag would end with nothing in
  // devices.copies.
  void CopySnapshot() override {
    ScriptedHost::CopySnapshot();
    output->SnapshotAreaSelected();
  }
};

// The fill of the box with the index in a list (its highlight when active).
std::int32_t BoxFill(const DisplayList& list, int index) {
  // Takes the first box with this index. -2 means there is none; the colours set in these tests
  // are not negative, so a missing box fails the comparison.
  for (const DisplayItem& i : list.items)
    if (i.kind == DrawKind::Box && i.index == index) return i.fill;
  return -2;
}
// The text colour, found by the same search and with the same -2 for a missing box.
std::int32_t BoxText(const DisplayList& list, int index) {
  for (const DisplayItem& i : list.items)
    if (i.kind == DrawKind::Box && i.index == index) return i.color;
  return -2;
}

// Sets an Output on top of the diagram fixture, with scripted devices in place of printer,
// clipboard and files. Output, diagram and host refer to one another by plain pointers, and SetUp
// ties them together before a test body runs.
struct OutputTest : DiagramTest {
  void SetUp() override {
    Parse();
    output.Devices = &devices;
    // Draws the diagram anew when called, so that Display() can follow the colours the output
    // changes and puts back.
    output.Refresh = [this] {
      ++refreshes;
      diagram.MachMaFrisch();
    };
    host.output = &output;
    diagram.Host = &host;
  }
  // Two boxes (the second active) and a label.
  void Populate() {
    Place("#1=PRODUCT", 300, 300);
    Place("#2=CONTEXT", 3000, 1500);
    diagram.NeuesLabel("label");
    diagram.txtEntity_GotFocus(2);
    // Messages from building the diagram are dropped, so that OnlyMessage sees what the command
    // under test says.
    platform.messages.clear();
  }

  Output output{session, settings, diagram};
  ScriptedDevices devices;
  ForwardingHost host;
  int refreshes = 0;
};

TEST_F(OutputTest, NothingToPrintOrExportOnAnEmptyDiagram) {
  output.DruckMalWas();
  EXPECT_EQ(platform.OnlyMessage(), "Nothing to print.");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
  output.mnuExport_Click();
  EXPECT_EQ(platform.messages.back().text, "Nothing to export.");
  // Both commands give up before a printer or a file dialog is asked for.
  EXPECT_TRUE(devices.calls.empty());
  EXPECT_TRUE(platform.dialogs.empty());

  // A label alone is something to print.
  diagram.NeuesLabel("only a label");
  platform.messages.clear();
  output.DruckMalWas();
  EXPECT_TRUE(platform.messages.empty());
  // No preview answers are scripted, so the preview closes at once and the single page is the one
  // it was opened with.
  EXPECT_EQ(devices.pages.size(), 1u);
}

TEST_F(OutputTest, PrintColoursHoldWhileThePreviewIsOpenAndAreRestored) {
  Populate();
  // Colours keep red in the low byte and blue in the third: 255 is pure red, and cream 0xE0F0FF is
  // red 255, green 240, blue 224. None of the four is plain black or white, so one that is not put
  // back after printing shows up.
  const std::int32_t red = 255, blue = 0xFF0000, cream = 0xE0F0FF, navy = 0x400000;
  for (bool disregard : {false, true}) {
    SCOPED_TRACE(disregard ? "disregarding colours" : "in colour");
    settings.DisregardColors = disregard;
    settings.ColorBack = cream;
    settings.ColorFore = navy;
    diagram.Box(1).BoxForeColor = red;
    diagram.Label(1).LabelForeColor = blue;
    const std::int32_t highlight = settings.ColorActive;
    devices.pages.clear();
    // The lambda holds this pass's locals by reference. That works because ShowPreview calls it
    // within DruckMalWas below, and the next pass replaces it before printing again.
    devices.whilePreviewShown = [&] {
      // No highlight on the active box; black on white when colours are disregarded.
      EXPECT_EQ(settings.ColorActive, settings.ColorBack);
      EXPECT_EQ(settings.ColorBack, disregard ? 0xFFFFFF : cream);
      EXPECT_EQ(settings.ColorFore, disregard ? 0 : navy);
      EXPECT_EQ(diagram.Box(1).BoxForeColor, disregard ? 0 : red);
      EXPECT_EQ(diagram.Label(1).LabelForeColor, disregard ? 0 : blue);
    };
    output.DruckMalWas();
    // The page was recorded when the preview opened, so its display list must already have been
    // built with the print colours.
    ASSERT_EQ(devices.pages.size(), 1u);
    const DisplayList& page = devices.pages[0].list;
    EXPECT_EQ(BoxFill(page, 2), page.background);
    EXPECT_EQ(page.background, disregard ? 0xFFFFFF : cream);
    EXPECT_EQ(BoxText(page, 1), disregard ? 0 : red);

    // The command has returned and the user's colours must be back. The last check of the block
    // reads the drawn list, not the setting: restoring the values without a redraw would leave the
    // active box unhighlighted on screen.
    EXPECT_EQ(settings.ColorActive, highlight);
    EXPECT_EQ(settings.ColorBack, cream);
    EXPECT_EQ(settings.ColorFore, navy);
    EXPECT_EQ(diagram.Box(1).BoxForeColor, red);
    EXPECT_EQ(diagram.Label(1).LabelForeColor, blue);
    EXPECT_EQ(BoxFill(diagram.Display(), 2), highlight);
  }
}

TEST_F(OutputTest, PreviewLoopPrintsUntilClosed) {
  Populate();
  // Traced: show answers true and a page is printed, twice over; the third show answers false and
  // the preview is closed. The dialog comes once, before the preview opens.
  devices.previewAnswers = {true, true, false};
  output.DruckMalWas();
  EXPECT_EQ(devices.calls,
            (Strings{"dialog", "preview", "show", "print", "show", "print", "show", "close"}));
  EXPECT_TRUE(platform.messages.empty());

  // The default printer skips the dialog; a failed page is reported and the preview stays.
  devices.calls.clear();
  settings.AlwaysDefaultPrinter = true;
  devices.printError = "The printer could not be started.";
  // The first answer prints and fails, the second closes. The second "show" in the log proves that
  // the error did not end the loop.
  devices.previewAnswers = {true, false};
  output.DruckMalWas();
  EXPECT_EQ(devices.calls, (Strings{"preview", "show", "print", "show", "close"}));
  EXPECT_EQ(platform.OnlyMessage(),
            "The diagram could not be printed: The printer could not be started.");
}

TEST_F(OutputTest, PageShowsTheScrolledViewport) {
  Populate();
  session.header.CurrentFileName = "bracket.stp";
  settings.FitImageToPage = true;
  diagram.View.FensterWidth = 1500;  // smaller than the diagram: it scrolls
  diagram.View.FensterHeight = 1200;
  diagram.View.HScrollValue = 1000;
  diagram.MachMaFrisch();
  output.DruckMalWas();
  ASSERT_FALSE(devices.pages.empty());
  const PageContent& page = devices.pages[0];
  EXPECT_EQ(page.header, "Trellith from bracket.stp");
  EXPECT_TRUE(page.fit);
  // Guards the next check: with DiagramLeft at 0 the viewport would start at 0 whether or not the
  // scroll offset was taken into account.
  EXPECT_LT(diagram.View.DiagramLeft, 0);
  EXPECT_EQ(page.viewport, (TwipsRect{static_cast<double>(-diagram.View.DiagramLeft), 0,
                                      static_cast<double>(diagram.View.FensterWidth),
                                      static_cast<double>(diagram.View.FensterHeight)}));
}

TEST_F(OutputTest, FullScreenSnapshotCopiesTheViewportWithoutHighlight) {
  Populate();
  settings.ScreenshotFullscreen = true;
  const std::int32_t highlight = settings.ColorActive;
  output.Snapshot();
  ASSERT_EQ(devices.copies.size(), 1u);
  const auto& [list, area] = devices.copies[0];
  // Nothing is scrolled here, so the area starts at the surface's corner and has the size of the
  // window's view. No mouse is involved: the copy is made before Snapshot returns.
  EXPECT_EQ(area, (TwipsRect{0, 0, 9000, 6000}));
  EXPECT_EQ(BoxFill(list, 2), list.background);
  EXPECT_EQ(settings.ColorActive, highlight);
  EXPECT_EQ(platform.OnlyMessage(), "Trellith copied to Clipboard");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);

  // Two in a row: each one is copied.
  output.Snapshot();
  EXPECT_EQ(devices.copies.size(), 2u);

  // A clipboard that refuses says so, and nothing claims success.
  platform.messages.clear();
  devices.clipboardError = "The clipboard is not available.";
  output.Snapshot();
  EXPECT_EQ(platform.OnlyMessage(),
            "The diagram could not be copied to the Clipboard: The clipboard is not available.");
  // The highlight comes back after a failed copy as well as after a good one.
  EXPECT_EQ(settings.ColorActive, highlight);
}

TEST_F(OutputTest, AreaSnapshotSelectionAndItsEnd) {
  Populate();
  // The text and the enabled list are planted, so that the end of the selection can be seen to
  // bring back the earlier state.
  window.panels["Status"] = "Choose entity to add to Diagram";
  window.Enable("cmbEntityWahl", true);
  const std::int32_t highlight = settings.ColorActive;
  output.Snapshot();
  EXPECT_TRUE(diagram.Drag.SnapshotSelecting);
  EXPECT_EQ(window.panels["Status"], "Define area to be copied to clipboard");
  for (const char* off : {"Toolbar", "cmbEntityWahl", "mnuFile", "mnuSettings", "mnuDiagram"})
    EXPECT_FALSE(window.Control(off).enabled) << off;
  // The highlight goes as soon as the selection starts and stays away until it ends; the copy
  // itself waits for the mouse.
  EXPECT_EQ(BoxFill(diagram.Display(), 2), settings.ColorBack);
  EXPECT_TRUE(devices.copies.empty());
  EXPECT_TRUE(platform.messages.empty());

  diagram.picDiagram_MouseDown(1, 0, 1000, 500);
  diagram.picDiagram_MouseMove(1, 0, 3000, 2000);
  // The release makes the diagram call its host's CopySnapshot, which leads to
  // SnapshotAreaSelected; copying, message and clean-up all happen within this call.
  diagram.picDiagram_MouseUp(1, 0, 3000, 2000);
  ASSERT_EQ(devices.copies.size(), 1u);
  // The copied list has no highlight although the setting is back afterwards, so the copy has to
  // come before the restore.
  EXPECT_EQ(BoxFill(devices.copies[0].first, 2), devices.copies[0].first.background);
  EXPECT_FALSE(diagram.Drag.SnapshotSelecting);
  EXPECT_EQ(window.panels["Status"], "Choose entity to add to Diagram");
  for (const char* on : {"Toolbar", "cmbEntityWahl", "mnuFile", "mnuSettings", "mnuDiagram"})
    EXPECT_TRUE(window.Control(on).enabled) << on;
  EXPECT_EQ(settings.ColorActive, highlight);
  EXPECT_EQ(platform.OnlyMessage(), "Trellith copied to Clipboard");
}

TEST_F(OutputTest, AreaIsTheBandInEveryDirectionClippedAndWithoutItsEdge) {
  Populate();
  // The surface is 9000 x 6000 twips; one pixel is 15 twips.
  const struct {
    const char* name;
    // Press point, then release point. The band's edge of one pixel is left out on every side:
    // from 1000 to 3000 the copy starts at 1015 and is 2000 - 30 = 1970 wide. Clipping comes
    // first: 8000 to 20000 ends at 9000, which leaves 1000 - 30 = 970.
    double x1, y1, x2, y2;
    TwipsRect copied;
  } cases[] = {
      {"down right", 1000, 500, 3000, 2000, {1015, 515, 1970, 1470}},
      {"up left", 3000, 2000, 1000, 500, {1015, 515, 1970, 1470}},
      {"down left", 3000, 500, 1000, 2000, {1015, 515, 1970, 1470}},
      {"up right", 1000, 2000, 3000, 500, {1015, 515, 1970, 1470}},
      {"past right and bottom", 8000, 5000, 20000, 30000, {8015, 5015, 970, 970}},
      {"past left and top", 500, 400, -300, -900, {15, 15, 470, 370}},
  };
  for (const auto& c : cases) {
    devices.copies.clear();
    output.Snapshot();
    diagram.picDiagram_MouseDown(1, 0, c.x1, c.y1);
    // A stop half way across, so that the band has to follow the latest move and not the first.
    diagram.picDiagram_MouseMove(1, 0, (c.x1 + c.x2) / 2, c.y2);
    diagram.picDiagram_MouseMove(1, 0, c.x2, c.y2);
    diagram.picDiagram_MouseUp(1, 0, c.x2, c.y2);
    ASSERT_EQ(devices.copies.size(), 1u) << c.name;
    EXPECT_EQ(devices.copies[0].second, c.copied) << c.name;
  }

  // A click without a drag selects nothing: nothing is copied, and the selection ends.
  devices.copies.clear();
  platform.messages.clear();
  output.Snapshot();
  // Press and release at one point give a band without extent, so nothing remains inside its edge.
  diagram.picDiagram_MouseDown(1, 0, 2000, 2000);
  diagram.picDiagram_MouseUp(1, 0, 2000, 2000);
  EXPECT_TRUE(devices.copies.empty());
  EXPECT_EQ(platform.OnlyMessage(),
            "The selected area is empty: nothing was copied to the Clipboard.");
  EXPECT_FALSE(diagram.Drag.SnapshotSelecting);
  EXPECT_TRUE(window.Control("Toolbar").enabled);
}

TEST_F(OutputTest, ExportWritesTheWholeDrawingByTheNamesEnding) {
  Populate();
  session.header.CurrentFileName = "bracket.stp";
  settings.DiagramDir = "/work/diagrams";
  // One answer for each click below: an empty name is a cancelled dialog, then a name with an
  // ending that is not supported, then a good one.
  platform.dialogAnswers = {"", "/tmp/d.txt", "/tmp/d.svg"};
  output.mnuExport_Click();  // cancelled
  EXPECT_TRUE(devices.exports.empty());
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].fileName, "bracket.svg");
  // Beside the Part 21 file, not in the data folder.
  EXPECT_EQ(platform.dialogs[0].initialDir, session.DialogFolder());
  EXPECT_NE(platform.dialogs[0].initialDir, "/work/diagrams");
  EXPECT_TRUE(platform.dialogs[0].overwritePrompt);

  output.mnuExport_Click();
  // Being the only message, it also shows that the cancelled dialog before it said nothing.
  EXPECT_EQ(platform.OnlyMessage(), "Choose a file name ending in .svg, .pdf or .png.");
  EXPECT_TRUE(devices.exports.empty());

  output.mnuExport_Click();
  ASSERT_EQ(devices.exports.size(), 1u);
  const auto& [list, request] = devices.exports[0];
  EXPECT_EQ(request.format, ExportFormat::Svg);
  // The area is measured on the very list that is exported, with a margin of 60 twips, and so does
  // not depend on window size or scrolling.
  EXPECT_EQ(request.area, DrawingBounds(list, 60));
  EXPECT_GT(request.area.Left, 200);  // not from the surface's corner: from the drawing's
  EXPECT_EQ(BoxFill(list, 2), list.background);
  EXPECT_EQ(window.panels["Status"], "Diagram exported to /tmp/d.svg");

  devices.exportError = "Permission denied";
  platform.messages.clear();
  // Called with a path, the export needs no dialog. A device error becomes a false result and one
  // message with the path and the device's text.
  EXPECT_FALSE(output.ExportDiagram("/tmp/x.png"));
  EXPECT_EQ(platform.OnlyMessage(),
            "The diagram could not be exported to /tmp/x.png: Permission denied");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
}

TEST(OutputAreas, ExportFormatFromTheName) {
  const struct {
    const char* path;
    ExportFormat format;
    double scale;
  } cases[] = {
      {"/a/diagram.svg", ExportFormat::Svg, 1},  {"D.PDF", ExportFormat::Pdf, 1},
      {"x.png", ExportFormat::Png, 1},           {"x@2x.PNG", ExportFormat::Png, 2},
      {"x.svgz", ExportFormat::None, 1},         {".png", ExportFormat::None, 1},
      {"/a.png/diagram", ExportFormat::None, 1}, {"", ExportFormat::None, 1},
  };
  for (const auto& c : cases) {
    // Upper and lower case count alike, and "@2x" before the ending doubles the scale. Only the
    // last part of the path is looked at, so "/a.png/diagram" has no format, and ".png" has none
    // because no name stands before the ending.
    const ExportRequest r = ExportRequestFor(c.path);
    EXPECT_EQ(r.format, c.format) << c.path;
    EXPECT_EQ(r.scale, c.scale) << c.path;
    EXPECT_EQ(r.path, c.path);
  }
  EXPECT_EQ(DefaultExportName("bracket.stp"), "bracket.svg");
  EXPECT_EQ(DefaultExportName("bracket.step.dos"), "bracket.svg");
  // No file name gives an empty suggestion, not a bare ".svg".
  EXPECT_EQ(DefaultExportName(""), "");
}

TEST(OutputAreas, DrawingBoundsCoverEveryItemWithItsPen) {
  DisplayList list;
  // The margin alone does not make an area: a list without items stays empty.
  EXPECT_TRUE(DrawingBounds(list, 60).Empty());
  DisplayItem line;
  line.kind = DrawKind::Line;
  // Drawn from right to left, so the bounds must take the smaller x as the left side.
  line.x1 = 3000, line.y1 = 400, line.x2 = 1000, line.y2 = 400;
  DisplayItem arc;
  arc.kind = DrawKind::Arc;
  // The arc covers 1800 to 2200 both ways and lies within the other items' bounds. If its radius
  // were read as a corner, Left would drop to 200 - 67.5 = 132.5 and the check below would fail.
  arc.x1 = 2000, arc.y1 = 2000, arc.x2 = 200;  // centre and radius
  DisplayItem box;
  box.kind = DrawKind::Box;
  box.x1 = 1500, box.y1 = 2500, box.x2 = 2500, box.y2 = 2800;
  list.items = {line, arc, box};
  // Pens of one pixel (15 twips) reach half a pixel beyond; 60 twips of margin all round.
  const TwipsRect r = DrawingBounds(list, 60);
  EXPECT_DOUBLE_EQ(r.Left, 1000 - 7.5 - 60);
  EXPECT_DOUBLE_EQ(r.Top, 400 - 7.5 - 60);
  EXPECT_DOUBLE_EQ(r.Left + r.Width, 3000 + 7.5 + 60);
  EXPECT_DOUBLE_EQ(r.Top + r.Height, 2800 + 7.5 + 60);
  // Never left of or above the surface.
  EXPECT_EQ(DrawingBounds(list, 5000).Left, 0);
  EXPECT_EQ(DrawingBounds(list, 5000).Top, 0);
}

}  // namespace
}  // namespace quorvel
