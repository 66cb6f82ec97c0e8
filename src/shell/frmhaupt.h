// The diagram tool's main window without its widgets: start-up and shutdown, the command line,
// the dispatch of toolbar keys and menu entries to the procedures, and the settings commands.
// The Qt window (shell/ui/mainwindow) draws `window` and forwards every event here.
#pragma once

#include <functional>
#include <string>

#include "diagram/diagram.h"
#include "diagram/diagrampanelhost.h"
#include "diagramfile/diagramfile.h"
#include "labels/labeldatabase.h"
#include "output/output.h"
#include "part21/stepsession.h"
#include "platform/platform.h"
#include "platform/windowstate.h"
#include "settings/usersettings.h"
#include "shell/shellview.h"

namespace quorvel {

inline constexpr const char* kProgramVersion = "1.2";
inline constexpr const char* kProgramRevision = "07";
inline constexpr const char* kDocumentationFile = "Trellith.pdf";

class frmHaupt : public SessionHooks, public DiagramHost, public DiagramPanelHost {
 public:
  frmHaupt(Platform& platform, ShellView& view);
  frmHaupt(const frmHaupt&) = delete;
  frmHaupt& operator=(const frmHaupt&) = delete;

  Platform& platform;
  ShellView& view;
  WindowState window;
  StepSession session;
  UserSettings settings;
  Diagram diagram;
  DiagramFile diagramFile;
  Output output;
  LabelDatabase labelDatabase;
  std::string CommandLine;  // the start-up argument without double quotes

  // Window events.
  void Form_Load(const std::string& commandLine);
  // Asked before the window closes: false while a command runs (that command is asked to stop
  // and the window closes once it has).
  bool Form_QueryUnload();
  void Form_Unload();
  void Toolbar_ButtonClick(const std::string& key);
  // A menu entry by its control name; names of entries that do nothing are ignored.
  void Menu_Click(const std::string& name) override;
  void tmrRestzeit_Timer();
  void imgQuorvel_Click();
  // A file dropped on the window is opened as if named on the command line.
  void Form_FileDropped(const std::string& path);
  // The room for the diagram's viewport and scroll bars changed, in twips.
  void Form_Resize(std::int32_t viewportAreaWidth, std::int32_t viewportAreaHeight) override;

  // The item list and the diagram surface (coordinates in twips on the drawing surface;
  // button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt; Windows key codes).
  void cmbEntityWahl_Click(int index);
  void picDiagram_MouseDown(int button, int shift, double x, double y) override;
  void picDiagram_MouseMove(int button, int shift, double x, double y) override;
  void picDiagram_MouseUp(int button, int shift, double x, double y) override;
  void picDiagram_DblClick() override;
  void Form_KeyDown(int keyCode, int shift) override;
  void Form_KeyUp(int keyCode, int shift) override;
  // A mouse button pressed on a box or label: the left one activates it, the right one
  // prepares the context menu.
  void Item_MouseDown(bool isLabel, std::int32_t index, int button) override;
  // Keyboard focus moved to an item (Tab, Shift+Tab).
  void Item_GotFocus(bool isLabel, std::int32_t index);
  // False when the focus should leave the diagram.
  bool FocusNextItem(bool backwards) override;
  // An entry of the context menu's Add sub-menus.
  void ContextMenuEntry_Click(const std::string& subMenu, std::size_t entry) override;
  void HScroll_Change(int value) override;
  void VScroll_Change(int value) override;
  void Zoom_Wheel(int steps, double x, double y) override;

  // True while a command runs; the window then takes no command but "Cancel".
  bool Busy() const { return running_ > 0; }
  // A command of a secondary window, run like the main window's own: one at a time.
  void RunCommand(const std::function<void()>& command);
  std::string DocumentationPath() const;

  // File menu.
  void mnuOpenStep_Click();
  void mnuParse_Click();
  void mnuLetzteDatei_Click(int n);
  void mnuExit_Click();
  // Settings menu.
  void mnuEckig_Click();
  void mnuLabels_Click();
  void mnuGrid_Click();
  void mnuFullscreen_Click();
  void mnuBackColor_Click();
  void mnuForeColor_Click();
  void mnuActiveColor_Click();
  void mnuFontEntity_Click();
  void mnuFontLabel_Click();
  void mnuDefaultPrinter_Click();
  void mnuFitToPage_Click();
  void mnuKeineFarben_Click();
  void mnuDecoded_Click();
  void mnuAdvanced_Click();
  // View menu.
  void mnuZoomIn_Click() { diagram.ZoomStep(1); }
  void mnuZoomOut_Click() { diagram.ZoomStep(-1); }
  void mnuZoom100_Click() { diagram.SetZoom(1.0); }
  void mnuFitDiagram_Click() { diagram.FitDiagram(); }
  void mnuUndo_Click();
  void mnuRedo_Click();
  void ShowUndoState();
  void mnuArrange_Click();
  void mnuSaveDefaults_Click();
  void mnuLoadDefaults_Click();
  // Help menu.
  void mnuDoku_Click();
  void mnuHomepage_Click();

  // Calls from loading and parsing.
  void ClearDiagram() override;
  void MachMaDefaultFonts() override;
  void LetzteDateienMenü(const std::string& path) override;
  void LoadDefaults() override;
  std::int32_t BoxCount() override { return diagram.BoxCount(); }
  void ResetDiagramCounts() override { diagram.ResetTables(); }
  void SizeDiagramTables(std::int32_t) override { diagram.InstanceTableReplaced(); }

  // Calls from the diagram.
  std::string AskLabelText() override { return view.ShowNewLabel(); }
  void EditLinks(std::int32_t sourceBox) override;
  void AskNeighbourhood(NeighbourhoodDialog& dialog) override;
  void ShowDiagnostics() override { view.ShowDiagnostics(); }
  void CopySnapshot() override { output.SnapshotAreaSelected(); }

  // Calls from the diagram panel.
  Diagram& ShownDiagram() override { return diagram; }
  const UserSettings& ShownSettings() const override { return settings; }
  double TwipsPerPixel() override { return platform.TwipsPerPixelX(); }

  // True when the diagram changed since it was last saved or loaded.
  bool DiagramChanged() const { return session.tableComplete && diagram.Changed(); }
  // The window's title: the caption, with "*" after the file name while the diagram changed.
  std::string WindowTitle() const;
  // Asks before the diagram is discarded ("The diagram has changed. Save it before <what>?"):
  // true when it may go (unchanged, saved now, or discarded by the user), false when the user
  // cancelled or the save did not happen.
  bool MayDiscardDiagram(const std::string& what);

  // Entries of the label database, for the diagnostic window (none until the database joins).
  std::int32_t LabelDatabaseCount() const { return labelDatabase.LabelDatabaseCount(); }

 private:
  template <typename Command>
  void Run(Command command);
  void NotEnoughMemory();
  void OpenStartFile(const std::string& text);
  void MachMaFrisch();
  void ToolbarDiagramCommand(const std::string& key);
  // The diagram file commands; a save or load that completes clears the changed state.
  bool SaveDiagram();
  bool LoadDiagram(const std::string& path);
  // Runs a settings command; a change of what the diagram file keeps changes the diagram.
  void SettingsCommand(void (frmHaupt::*command)());

  int running_ = 0;
  bool closePending_ = false;
};

}  // namespace quorvel
