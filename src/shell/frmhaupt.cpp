/*
 * Ties the program together: it receives the window's events, passes them to the session, the
 * diagram, the output and the label database, and keeps the window state in step. Most commands go
 * through Run, which lets one run at a time and afterwards refreshes the undo entries and redraws.
 * Cancelling, scrolling, resizing and the timer go around Run, so that they still work during a
 * long operation. Form_Load must come before the other events, as it fills the settings and the
 * window state. Commands that would lose a changed diagram first ask through MayDiscardDiagram.
 */
#include "shell/frmhaupt.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "model/stepparser.h"
#include "part21/restzeit.h"
#include "part21/stepfileloader.h"
#include "platform/installedcopy.h"
#include "shell/commandline.h"
#include "shell/menutree.h"
#include "shell/recentfiles.h"
#include "shell/registry.h"
#include "shell/settingsstore.h"
#include "shell/settingstext.h"
#include "shell/splash.h"

namespace quorvel {

frmHaupt::frmHaupt(Platform& p, ShellView& v)
    : platform(p),
      view(v),
      session(p, window),
      diagram(p, session, settings),
      diagramFile(p, session, settings, diagram),
      output(session, settings, diagram),
      labelDatabase(p, diagram, session.table, settings) {
  // The session, the diagram and the two callbacks hold the address of this object or of its
  // members, so it must stay in place as long as they are in use.
  session.hooks = this;
  diagram.Host = this;
  diagram.Labels = &labelDatabase;
  output.Refresh = [this] { MachMaFrisch(); };
  labelDatabase.ShowPrompt = [this](NewLabelPrompt& prompt) { view.ShowNeuesLabel(prompt); };
}

// Runs one command at a time. A command that arrives while another one runs (through the
// events it lets through) is dropped: the running one owns the state until it returns.
// Memory running out ends the command, not the program.
template <typename Command>
void frmHaupt::Run(Command command) {
  // This also drops a Run called from inside a command. Code already in a command therefore calls
  // the click methods directly, as Toolbar_ButtonClick does with mnuParse_Click. A method with its
  // own Run, such as mnuLetzteDatei_Click, would do nothing there.
  if (running_ > 0) return;
  ++running_;
  try {
    command();
  } catch (const std::bad_alloc&) {
    NotEnoughMemory();
  } catch (const std::length_error&) {  // a size beyond what can be held at all
    NotEnoughMemory();
  }
  --running_;
  // From here on the steps also follow a command that ran out of memory, so the window shows what
  // it left behind.
  ShowUndoState();
  // Export is offered whenever printing is.
  window.Enable("mnuExport", window.Control("mnuDrucken").enabled);
  window.Enable("mnuArrange", diagram.BoxCount() > 0);
  view.Redraw();
  if (closePending_) {
    // Cleared before the call, so that one request closes once. running_ is already lowered, so a
    // Form_QueryUnload that results from the close can put its question instead of finding the
    // program busy.
    closePending_ = false;
    view.CloseMainWindow();
  }
}

// The exception skipped the rest of the operation, so its mode, the abort request, the hourglass
// and the Cancel button are reset here. Otherwise an old abort request could still be set when the
// next operation starts.
void frmHaupt::NotEnoughMemory() {
  session.op.OperationMode.clear();
  session.op.AbortRequested = false;
  window.pointer = Pointer::Normal;
  window.EnableButton("Cancel", false);
  platform.MsgBox(kNotEnoughMemory, kTrellith, MsgIcon::Critical);
}

void frmHaupt::RunCommand(const std::function<void()>& command) { Run(command); }

void frmHaupt::Form_Load(const std::string& commandLine) {
  // Raised by hand, so that commands arriving while the program starts are dropped by Run. It is
  // lowered again before the start file is opened, since Run would drop that as well.
  ++running_;
  view.SplashStatus("Loading default settings...", -1);
  CommandLine = CommandLineText(commandLine);

  session.op = LongOperation{};
  InitialMainWindowState(window);
  window.caption = kTrellith;
  window.panels["Status"] = "No STEP File loaded.";
  window.panels["Position"] = "";
  window.panels["Zoom"] = ZoomText(diagram.View.Zoom);
  window.SetText("lblVersion", std::string("v") + kProgramVersion);
  window.SetText("lblDateiname", "");
  window.SetProgress("barParse", 0);
  window.lists["cmbEntityWahl"] = ListState{};
  window.Enable("cmbEntityWahl", false);
  window.Enable("picDiagram", false);

  // The order matters: defaults first, then the folder, then the stored values on top. The folder
  // has to be settled before the manual and the label database are looked for further down.
  settings = UserSettings{};
  // A first start keeps the label database in the user's data folder, never in whatever folder
  // the program was started from.
  settings.DiagramDir = WertLesen(platform, "DiagramDir");
  if (settings.DiagramDir.empty()) settings.DiagramDir = platform.AppDataDirectory();
  if (settings.DiagramDir.empty()) settings.DiagramDir = platform.CurrentDirectory();
  RegistryChecken(platform, settings);
  // Qualified, because the member of the same name hides the free function and would also redraw
  // the diagram, which is too early here.
  quorvel::LoadDefaults(platform, settings, window);
  ReadRecentFiles(platform, settings, window);

  // Button() adds an entry for a key it does not have yet, so buttons with an empty key are
  // skipped rather than put a nameless one into the window state.
  for (const ToolbarButton& b : MainToolbarButtons())
    if (!b.key.empty()) window.Button(b.key).tooltip = b.tooltip;
  window.Button("Snapshot").tooltip = SnapshotTooltip(settings.ScreenshotFullscreen);

  // The manual installed with the program goes where the Help button opens it.
  RenewInstalledCopy(platform, settings.DiagramDir, kDocumentationFile);
  // Checked after the copy was renewed, so that a manual installed just now already counts. The
  // menu entry and the toolbar button are switched together.
  if (!platform.GetFileFacts(DocumentationPath()).exists) {
    window.Enable("mnuDoku", false);
    window.EnableButton("Hilfe", false);
    window.Button("Hilfe").tooltip = "Documentation not installed";
  } else {
    window.Enable("mnuDoku", true);
    window.EnableButton("Hilfe", true);
    window.Button("Hilfe").tooltip = "Display the Trellith Documentation";
  }

  view.SplashStatus("Loading label database...", -1);
  // Comes before loading, so that a starter database put in place now is read in this same start.
  labelDatabase.InstallStarterDatabase();
  if (labelDatabase.LoadLabelDatabase() == 0) {
    view.SplashStatus("Startup completed successfully.", -1);
  } else {
    // A label database that cannot be loaded is reported, but the program starts all the same.
    view.SplashStatus("Problems during Startup.", 255);
    ShowFehler(platform, kLabelDatabaseProblem, labelDatabase.LoadProblem());
  }

  view.ShowMainWindow();
  // A missing or unreadable setting counts as no, so the tip is shown only when the store clearly
  // asks for it.
  if (ParseBool(WertLesen(platform, "ShowTips")).value_or(false)) view.ShowTipOfTheDay();
  view.CloseSplash();
  view.Redraw();
  --running_;

  if (!CommandLine.empty()) Run([&] { OpenStartFile(CommandLine); });
}

// A file named relatively is opened by its absolute path, so that the recent-file list keeps a
// name that opens the same file whatever folder the program is started from next time.
void frmHaupt::OpenStartFile(const std::string& text) {
  // A name with another ending is ignored without a message, and the kind is tested first, so that
  // nobody is asked to save for a file that will not be opened.
  const StartFileKind kind = ClassifyStartFile(text);
  if (kind == StartFileKind::None || !MayDiscardDiagram("opening another file")) return;
  if (kind == StartFileKind::StepFile)
    OpenStepFile(session, AbsolutePath(text, platform.CurrentDirectory()));
  else
    LoadDiagram(AbsolutePath(text, platform.CurrentDirectory()));
}

std::string frmHaupt::WindowTitle() const {
  return DiagramChanged() ? window.caption + "*" : window.caption;
}

// True when the caller may replace or drop the diagram. Choosing to save gives true only if the
// save succeeded, so a failed save keeps the diagram in place. An answer other than save or
// discard counts as cancel. Call it before the first change, not after.
bool frmHaupt::MayDiscardDiagram(const std::string& what) {
  if (!DiagramChanged()) return true;
  view.Redraw();
  switch (platform.MsgBox("The diagram has changed. Save it before " + what + "?", kTrellith,
                          MsgIcon::Exclamation, MsgButtons::SaveDiscardCancel)) {
    case MsgResult::Save:
      return SaveDiagram();
    case MsgResult::Discard:
      return true;
    default:
      return false;
  }
}

// The change mark is cleared only after success; after a failure the title keeps its star and the
// next question still comes.
bool frmHaupt::SaveDiagram() {
  const bool saved = diagramFile.SaveDiagramFile();
  if (saved) diagram.SetChanged(false);
  return saved;
}

bool frmHaupt::LoadDiagram(const std::string& path) {
  const bool loaded = diagramFile.LoadDiagramFile(path);
  if (loaded) diagram.SetChanged(false);
  return loaded;
}

void frmHaupt::Form_FileDropped(const std::string& path) {
  Run([&] { OpenStartFile(CommandLineText(path)); });
}

// When idle, the user is asked at once and the answer decides. While a command runs, the window
// stays open for now: the operation is asked to stop, and Run closes the window once the command
// has returned. If Run is left out here, a close during parsing would take the state away from
// under the parser.
bool frmHaupt::Form_QueryUnload() {
  if (running_ == 0) {
    bool mayClose = false;
    Run([&] { mayClose = MayDiscardDiagram("closing"); });
    return mayClose;
  }
  session.op.AbortRequested = true;
  closePending_ = true;
  return false;
}

// Clears the diagram without asking; the question belongs to Form_QueryUnload, which has to come
// first. The label database is saved here, whether or not the diagram was.
void frmHaupt::Form_Unload() {
  ClearDiagram();
  labelDatabase.SaveLabelDatabase();
  view.UnloadSecondaryWindows();
}

std::string frmHaupt::DocumentationPath() const {
  return (std::filesystem::path(settings.DiagramDir) / kDocumentationFile).string();
}

void frmHaupt::Toolbar_ButtonClick(const std::string& key) {
  // Handled outside Run, which would drop the click exactly while there is something to cancel. It
  // only sets a flag; the running operation has to look at it and stop by itself.
  if (key == "Cancel") {
    session.op.AbortRequested = true;
    return;
  }
  Run([&] {
    if (key == "OpenStep") {
      mnuOpenStep_Click();
    } else if (key == "ParseFile") {
      mnuParse_Click();
    } else if (key == "FileInfo") {
      view.ShowFileInfo();
    } else if (key == "Hilfe") {
      platform.OpenDocument(DocumentationPath());
    } else if (key == "OpenDiagram") {
      if (MayDiscardDiagram("loading another diagram")) LoadDiagram("");
    } else if (key == "SaveDiagram") {
      SaveDiagram();
    } else if (key == "ClearDiagram") {
      if (MayDiscardDiagram("clearing it")) diagram.ClearDiagram();
    } else if (key == "Liste") {
      diagram.ListeUmschalten();
    } else if (key == "RemoveEntity") {
      diagram.HauWegDieScheisse();
    } else if (key == "Suchen") {
      diagram.EntitySuchen();
    } else if (key == "Label") {
      diagram.NeuesLabel("");
    } else if (key == "Undo") {
      mnuUndo_Click();
    } else if (key == "Redo") {
      mnuRedo_Click();
    } else if (key == "Snapshot") {
      output.Snapshot();
    } else if (key == "PrintDiagram") {
      output.DruckMalWas();
    }
  });
}

// Looks the name up in one table after another and runs the first match. The tables differ in what
// surrounds the call: plain commands run as they are, settings commands go through
// SettingsCommand, and item commands are called on the diagram. A new entry must go into the table
// with the right treatment.
void frmHaupt::Menu_Click(const std::string& name) {
  // The prefix has 14 characters, so a length of 15 leaves exactly one for the number:
  // "mnuLetzteDatei3" gives 3. Another last character falls outside 1 to 4 and is ignored. This
  // branch stays outside Run because mnuLetzteDatei_Click starts its own.
  if (name.rfind("mnuLetzteDatei", 0) == 0 && name.size() == 15) {
    const int n = name.back() - '0';
    if (n >= 1 && n <= 4) mnuLetzteDatei_Click(n);
    return;
  }
  using Handler = void (frmHaupt::*)();
  static const std::pair<const char*, Handler> handlers[] = {
      {"mnuOpenStep", &frmHaupt::mnuOpenStep_Click}, {"mnuParse", &frmHaupt::mnuParse_Click},
      {"mnuExit", &frmHaupt::mnuExit_Click},         {"mnuDoku", &frmHaupt::mnuDoku_Click},
      {"mnuHomepage", &frmHaupt::mnuHomepage_Click}, {"mnuUndo", &frmHaupt::mnuUndo_Click},
      {"mnuRedo", &frmHaupt::mnuRedo_Click},         {"mnuArrange", &frmHaupt::mnuArrange_Click},
      {"mnuZoomIn", &frmHaupt::mnuZoomIn_Click},     {"mnuZoomOut", &frmHaupt::mnuZoomOut_Click},
      {"mnuZoom100", &frmHaupt::mnuZoom100_Click},   {"mnuFitDiagram", &frmHaupt::mnuFitDiagram_Click},
  };
  for (const auto& [handlerName, handler] : handlers) {
    if (name == handlerName) {
      // Copied into the lambda: clang before 16 cannot capture structured bindings.
      Run([this, method = handler] { (this->*method)(); });
      return;
    }
  }
  // Kept apart because these commands can change what a diagram file stores. Listed in the first
  // table, they would run without an undo step and without marking the diagram as changed.
  static const std::pair<const char*, Handler> settingsHandlers[] = {
      {"mnuEckig", &frmHaupt::mnuEckig_Click},
      {"mnuLabels", &frmHaupt::mnuLabels_Click},
      {"mnuGrid", &frmHaupt::mnuGrid_Click},
      {"mnuFullscreen", &frmHaupt::mnuFullscreen_Click},
      {"mnuBackColor", &frmHaupt::mnuBackColor_Click},
      {"mnuForeColor", &frmHaupt::mnuForeColor_Click},
      {"mnuActiveColor", &frmHaupt::mnuActiveColor_Click},
      {"mnuFontEntity", &frmHaupt::mnuFontEntity_Click},
      {"mnuFontLabel", &frmHaupt::mnuFontLabel_Click},
      {"mnuDefaultPrinter", &frmHaupt::mnuDefaultPrinter_Click},
      {"mnuFitToPage", &frmHaupt::mnuFitToPage_Click},
      {"mnuKeineFarben", &frmHaupt::mnuKeineFarben_Click},
      {"mnuDecoded", &frmHaupt::mnuDecoded_Click},
      {"mnuAdvanced", &frmHaupt::mnuAdvanced_Click},
      {"mnuSaveDefaults", &frmHaupt::mnuSaveDefaults_Click},
      {"mnuLoadDefaults", &frmHaupt::mnuLoadDefaults_Click},
  };
  for (const auto& [handlerName, handler] : settingsHandlers) {
    if (name == handlerName) {
      Run([this, method = handler] { SettingsCommand(method); });
      return;
    }
  }
  // The context menu's commands act on the diagram's active item.
  using DiagramCommand = void (Diagram::*)();
  static const std::pair<const char*, DiagramCommand> itemCommands[] = {
      {"mnuBoxFarbe", &Diagram::mnuBoxFarbe_Click},
      {"mnuEinzelBold", &Diagram::mnuEinzelBold_Click},
      {"mnuEditEntity", &Diagram::mnuEditEntity_Click},
      {"mnuEditAttribute", &Diagram::mnuEditAttribute_Click},
      {"mnuEditLabel", &Diagram::mnuEditLabel_Click},
      {"mnuEditLinks", &Diagram::mnuEditLinks_Click},
      {"mnuDelete", &Diagram::HauWegDieScheisse},
      {"mnuAddAllRelated", &Diagram::mnuAddAllRelated_Click},
      {"mnuAddAllRelating", &Diagram::mnuAddAllRelating_Click},
      {"mnuAddNeighbourhood", &Diagram::mnuAddNeighbourhood_Click},
  };
  for (const auto& [commandName, command] : itemCommands) {
    if (name == commandName) {
      Run([this, method = command] { (diagram.*method)(); });
      return;
    }
  }
  // Windows of their own.
  Run([&] {
    if (name == "mnuFileInfo")
      view.ShowFileInfo();
    else if (name == "mnuAbout")
      view.ShowAbout();
    else if (name == "mnuTagestip")
      view.ShowTipOfTheDay();
    else if (name == "mnuDatabase")
      view.ShowLabelDatabase();
    else if (name == "mnuLoadParsed") {
      if (MayDiscardDiagram("loading another diagram")) LoadDiagram("");
    } else if (name == "mnuSaveParsed") {
      SaveDiagram();
    } else if (name == "mnuDrucken")
      output.DruckMalWas();
    else if (name == "mnuExport")
      output.mnuExport_Click();
  });
}

void frmHaupt::mnuOpenStep_Click() {
  if (MayDiscardDiagram("opening another STEP file")) OpenStepFile(session, "");
}

// Parsing again starts the diagram afresh.
void frmHaupt::mnuParse_Click() {
  if (MayDiscardDiagram("parsing the file again")) ParseStepFile(session);
}

// n must be 1 to 4, as Menu_Click makes sure; it becomes index 0 to 3. The path is a copy, so it
// stays the same whatever opening the file does to the list.
void frmHaupt::mnuLetzteDatei_Click(int n) {
  const std::string path = settings.RecentFiles[n - 1];
  if (path.empty()) return;
  Run([&] {
    if (!MayDiscardDiagram("opening another file")) return;
    // The list holds diagram files and Part 21 files side by side, so the kind is decided again
    // for each click.
    if (IsDiagramFilePath(path)) {
      LoadDiagram(AbsolutePath(path, platform.CurrentDirectory()));
      return;
    }
    OpenStepFile(session, AbsolutePath(path, platform.CurrentDirectory()));
  });
}

// Only notes the wish. Menu_Click calls this inside Run, which sees the flag when the command has
// returned and closes the window then.
void frmHaupt::mnuExit_Click() { closePending_ = true; }
// A step may bring back settings the diagram file keeps: their check marks and panels follow.
void frmHaupt::mnuUndo_Click() {
  diagram.Undo();
  ShowSettingSwitches(settings, window);
}
void frmHaupt::mnuRedo_Click() {
  diagram.Redo();
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuArrange_Click() { diagram.ArrangeDiagram(); }

// Run calls this after each command, so commands need not update the undo and redo entries
// themselves.
void frmHaupt::ShowUndoState() {
  // The entries name the step they would undo or redo.
  window.SetText("mnuUndo", "&" + diagram.UndoCaption());
  window.SetText("mnuRedo", "&" + diagram.RedoCaption());
  window.Enable("mnuUndo", diagram.CanUndo());
  window.Enable("mnuRedo", diagram.CanRedo());
  window.EnableButton("Undo", diagram.CanUndo());
  window.EnableButton("Redo", diagram.CanRedo());
  // The tooltips take the caption without the "&", which in a menu marks the access key.
  window.Button("Undo").tooltip = diagram.UndoCaption();
  window.Button("Redo").tooltip = diagram.RedoCaption();
}

// Runs a settings command as one undo step and finds out by comparison whether the diagram has
// changed. The copies must be taken before the command runs. Only settings that a diagram file
// keeps count: a command that changes just FitImageToPage leaves the change mark alone, while one
// that changes ColorBack sets it.
void frmHaupt::SettingsCommand(void (frmHaupt::*command)()) {
  const UserSettings before = settings;
  const GraphicSettings graphics = diagram.Graphics;
  // Has to be a named object that lives to the end of the function, so that it spans the command
  // and the change mark; a temporary would be gone before the command starts.
  const Diagram::Step step(
      diagram, command == &frmHaupt::mnuAdvanced_Click ? "Graphic Settings" : "Settings");
  (this->*command)();
  if (!settings.SameDiagramSettings(before) || !(diagram.Graphics == graphics))
    diagram.SetChanged(true);
}

void frmHaupt::mnuDoku_Click() { platform.OpenDocument(DocumentationPath()); }
void frmHaupt::mnuHomepage_Click() {
  const std::string target = HomepageTarget(platform, DocumentationPath());
  // An empty target means there is nothing to open, and the click has no effect.
  if (!target.empty()) platform.OpenDocument(target);
}
void frmHaupt::imgQuorvel_Click() { mnuHomepage_Click(); }

// Goes around Run, which would drop each tick that arrives during a long operation.
void frmHaupt::tmrRestzeit_Timer() { quorvel::tmrRestzeit_Timer(session); }

void frmHaupt::ClearDiagram() { diagram.ClearDiagram(); }

void frmHaupt::MachMaDefaultFonts() { quorvel::MachMaDefaultFonts(platform, settings); }

void frmHaupt::LetzteDateienMenü(const std::string& path) {
  quorvel::LetzteDateienMenü(platform, settings, window, path);
}

void frmHaupt::LoadDefaults() {
  quorvel::LoadDefaults(platform, settings, window);
  MachMaFrisch();
}

void frmHaupt::MachMaFrisch() {
  diagram.MachMaFrisch();
  view.Redraw();
}

// Not a command, so it goes around Run: a resize that arrives during a long operation must not be
// lost, or the diagram would go on with the old size.
void frmHaupt::Form_Resize(std::int32_t width, std::int32_t height) {
  diagram.ViewportAreaResized(width, height);
  view.Redraw();
}

void frmHaupt::cmbEntityWahl_Click(int index) {
  ListState& list = window.lists["cmbEntityWahl"];
  // With 5 entries, -1 to 4 are accepted, where -1 clears the selection; other values leave it as
  // it was. The size is cast to int because -1 compared with an unsigned size would become a huge
  // number.
  if (index >= -1 && index < static_cast<int>(list.items.size())) list.selected = index;
}

// This and the mouse and key events below go through Run, so input during a long operation is
// dropped and cannot change the diagram it works on.
void frmHaupt::picDiagram_MouseDown(int button, int shift, double x, double y) {
  Run([&] { diagram.picDiagram_MouseDown(button, shift, x, y); });
}
void frmHaupt::picDiagram_MouseMove(int button, int shift, double x, double y) {
  Run([&] { diagram.picDiagram_MouseMove(button, shift, x, y); });
}
void frmHaupt::picDiagram_MouseUp(int button, int shift, double x, double y) {
  Run([&] { diagram.picDiagram_MouseUp(button, shift, x, y); });
}
void frmHaupt::picDiagram_DblClick() {
  Run([&] { diagram.picDiagram_DblClick(); });
}
void frmHaupt::Form_KeyDown(int keyCode, int shift) {
  Run([&] { diagram.Form_KeyDown(keyCode, shift); });
}
void frmHaupt::Form_KeyUp(int keyCode, int shift) {
  Run([&] { diagram.Form_KeyUp(keyCode, shift); });
}

void frmHaupt::Item_MouseDown(bool isLabel, std::int32_t index, int button) {
  Run([&] {
    // For button 1 the focus handler comes before the mouse handler, unless ContextMenuFor answers
    // true for the item. Both calls share one Run, so no other command can get in between them.
    if (button == 1 && !diagram.ContextMenuFor(isLabel, index)) {
      if (isLabel)
        diagram.txtLabel_GotFocus(index);
      else
        diagram.txtEntity_GotFocus(index);
    }
    if (isLabel)
      diagram.txtLabel_MouseDown(index, button);
    else
      diagram.txtEntity_MouseDown(index, button);
  });
}

void frmHaupt::Item_GotFocus(bool isLabel, std::int32_t index) {
  Run([&] {
    if (isLabel)
      diagram.txtLabel_GotFocus(index);
    else
      diagram.txtEntity_GotFocus(index);
  });
}

bool frmHaupt::FocusNextItem(bool backwards) {
  // Stays false when Run drops the call, so a busy program reports that the focus did not move.
  bool moved = false;
  Run([&] { moved = diagram.FocusNextItem(backwards); });
  return moved;
}

// The sub-menu's name selects the list and entry is the position in it, handed on unchanged. An
// unknown name does nothing.
void frmHaupt::ContextMenuEntry_Click(const std::string& subMenu, std::size_t entry) {
  Run([&] {
    if (subMenu == "mnuAddRelated")
      diagram.mnuRelatedItem_Click(entry);
    else if (subMenu == "mnuAddRelating")
      diagram.mnuRelatingItem_Click(entry);
    else if (subMenu == "mnuAddAttribute")
      diagram.mnuAttribut_Click(entry);
  });
}

void frmHaupt::AskNeighbourhood(NeighbourhoodDialog& dialog) { view.ShowNeighbourhood(dialog); }

void frmHaupt::EditLinks(std::int32_t sourceBox) {
  // Qualified, because this method hides the class of the same name. The dialog object ends with
  // this call, so the view must be finished with it when ShowEditLinks returns.
  quorvel::EditLinks dialog(diagram, sourceBox);
  view.ShowEditLinks(dialog);
}

// Scrolling goes around Run like resizing, so the view can still be moved during a long operation.
// It therefore has to redraw by itself.
void frmHaupt::HScroll_Change(int value) {
  diagram.HScroll_Change(value);
  view.Redraw();
}

void frmHaupt::VScroll_Change(int value) {
  diagram.VScroll_Change(value);
  view.Redraw();
}

void frmHaupt::Zoom_Wheel(int steps, double x, double y) {
  // Unlike scrolling, zooming is a command: it is dropped while another one runs, and Run does the
  // redrawing.
  Run([&] { diagram.ZoomStep(steps, x, y); });
}

void frmHaupt::mnuAdvanced_Click() {
  // The dialog gets the diagram's own graphic settings, not a copy. Menu_Click comes here through
  // SettingsCommand, whose earlier copy shows afterwards whether something was changed.
  view.ShowAdvancedSettings(diagram.Graphics);
  MachMaFrisch();
}

}  // namespace quorvel
