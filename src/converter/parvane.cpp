/*
 * Drives the main window of the converter: it fills the controls, loads and stores the settings,
 * reacts to clicks and shows the remaining time. The constructor gives the controls their texts
 * and first states, and Form_Load then settles the program folder and settings before it opens a
 * file named on the command line. The handlers share state and window: state holds the facts, such
 * as the chosen file, the abort flag and the progress counters, and the Show methods bring the
 * window in line with it.
 */
#include "converter/parvane.h"

#include <filesystem>
#include <system_error>

#include "converter/pages.h"
#include "part21/timetext.h"
#include "platform/dialogfilter.h"
#include "platform/installedcopy.h"
#include "platform/systemtext.h"
#include "shell/registry.h"

namespace quorvel {

namespace {

// The manual, in the program folder and among the installed files.
constexpr const char* kDocumentationFile = "parvane.pdf";

// Other spellings, the empty text of a missing setting among them, count as false. "True" is the
// form Form_Unload writes.
bool IsTrue(const std::string& text) { return text == "True" || text == "true" || text == "-1"; }

}  // namespace

Parvane::Parvane(Platform& p) : platform(p) { InitControls(); }

// Needs nothing but window, so the constructor can call it before settings or files are touched.
// The states set after the table are those of a window without a STEP file.
void Parvane::InitControls() {
  struct Entry {
    const char* name;
    const char* caption;
    const char* tooltip;
  };
  static const Entry kControls[] = {
      {"Label1", "File Converter", ""},
      {"Label8",
       "This tool creates an HTML file from a STEP file by adding Hyperlinks to the Entity "
       "references.",
       ""},
      {"Label4", "Parvane", ""},
      {"Label2", "Current STEP File:", ""},
      {"lblDateiname", "(None)", ""},
      {"Label3", "Current Entity:", ""},
      {"lblZeile", "", ""},
      {"lblHTML", "", ""},
      {"chkLineFeed", "Merge split lines",
       "Remove line feeds which, e.g., spread a complext entity over several lines."},
      {"chkComments", "Remove comments", ""},
      {"chkSpaces", "Keep spaces", ""},
      {"chkStyles", "Apply styles to attributes",
       "Different attribute types are emphasized with different colors."},
      {"chkBackLinks", "Show back-references",
       "After each instance, links to the instances that refer to it."},
      {"chkTypeIndex", "Index of entity types",
       "A table of the entity types with their counts and links to their instances."},
      {"chkPages", "Split into pages of N instances",
       "An index page and pages of N instances each, for files too big for one page."},
      {"txtPageSize", "50000", "N: the number of instances on each page."},
      {"lblPages", "", ""},
      {"cmdDateiOeffnen", "&Open STEP File", ""},
      {"cmdConvert", "Create &HTML", ""},
      {"cmdOeffnen", "&Browse HTML File", ""},
      {"lblBrowseHint", "...using your standard web browser.", ""},
      {"cmdCancel1", "Cancel", ""},
      {"cmdCancel2", "Cancel", ""},
      {"Image1", "", "Quorvel Homepage"},
      {"imgAnyAp", "", "Any AP is accepted."},
      {"mnuFile", "&File", ""},
      {"mnuOpenFile", "&Open STEP File ...", ""},
      {"mnuCreateHtml", "Create &HTML", ""},
      {"mnuBrowseHtml", "&Browse HTML File", ""},
      {"mnuExit", "&Exit", ""},
      {"mnuSettings", "&Settings", ""},
      {"mnuSaveDlg", "Specify HTML Location", ""},
      {"mnuAbout", "&About", ""},
      {"mnuDocumentation", "&Documentation", ""},
      {"mnuHeimseite", "Parvane &Homepage", ""},
      {"mnuParvane", "&About Parvane ...", ""},
  };
  for (const Entry& e : kControls) {
    // The lookup creates the control on first use. Just the two texts are set here, so its other
    // members keep their defaults until the lines below.
    ControlState& c = window.controls[e.name];
    c.caption = e.caption;
    c.tooltip = e.tooltip;
  }
  window.caption = kParvane;
  // Comments can be removed only while lines are merged, and merging starts out unchecked;
  // chkLineFeed_Click enables this box.
  window.Enable("chkComments", false);
  window.controls["chkSpaces"].checked = true;
  // Enabled by chkPages_Click, as the size has no use without pages.
  window.Enable("txtPageSize", false);
  for (const char* name : {"cmdConvert", "cmdOeffnen", "mnuCreateHtml", "mnuBrowseHtml"})
    window.Enable(name, false);
  window.Show("cmdCancel1", false);
  window.Show("cmdCancel2", false);
  window.SetProgress("barFileBar", 0);
  window.SetProgress("barProgress", 0);
  window.panels["Status"] = "";
}

void Parvane::Form_Load(const std::string& commandLine) {
  std::string command;
  // Quotes around a path with blanks are dropped, and what remains is taken as one file name, not
  // split into arguments.
  for (char c : commandLine)
    if (c != '"') command += c;

  window.Enable("cmdConvert", false);
  window.Enable("cmdOeffnen", false);
  // Without a file there is nothing to create or browse from the menu either.
  window.Enable("mnuCreateHtml", false);
  window.Enable("mnuBrowseHtml", false);
  window.controls["chkSpaces"].checked = true;
  window.panels["Status"] = parvanetext::kNoStepLoaded;
  // The timers compute from these counters; with nothing done, Estimate returns before it divides.
  state.LineCount = state.BytesRead = state.FileLength = state.UnitsDone = 0;
  state.ConvertedLines = 0;
  state.AskForHtmlLocation = false;

  // The order matters: RegistryChecken stores the folder chosen here as the default, and the
  // location setting is read after that default is in place.
  ChooseProgramDir();
  RegistryChecken();
  state.AskForHtmlLocation = IsTrue(WertLesen(platform, "ChooseHTMLFolder"));
  // Brings the menu's check mark and the label in line with the value just read.
  ShowHtmlLocation();

  // The manual installed with the program goes where the menu entry opens it; without the
  // document the entry would open nothing.
  RenewInstalledCopy(platform, state.ProgramDir, kDocumentationFile);
  // Tested after the renewal above, which may be what puts the manual there.
  const bool documented = platform.GetFileFacts(DocumentationPath()).exists;
  window.Enable("mnuDocumentation", documented);
  window.controls["mnuDocumentation"].tooltip =
      documented ? "" : parvanetext::kDocumentationMissing;

  // Comes last, so that the resets above cannot undo what opening the file sets in the window.
  if (IsStepFileName(command)) {
    OpenFileForConversion(command);
  }
}

// Takes the stored folder, else the application data folder, else the current directory. The later
// choices are reached only while ProgramDir is still empty.
void Parvane::ChooseProgramDir() {
  state.ProgramDir = WertLesen(platform, "ParvaneDir");
  if (state.ProgramDir.empty()) {
    state.ProgramDir = platform.AppDataDirectory();
    std::error_code ec;
    // The error code form does not throw when the folder cannot be created; ProgramDir then keeps
    // the path, and start-up goes on.
    if (!state.ProgramDir.empty()) std::filesystem::create_directories(state.ProgramDir, ec);
  }
  if (state.ProgramDir.empty()) state.ProgramDir = platform.CurrentDirectory();
}

// Writes defaults for settings that are absent and leaves existing values as they are. ProgramDir
// must be set before the call.
void Parvane::RegistryChecken() {
  // Asked once before the first write, which may itself create the key, so that both tests below
  // see the state from before.
  const bool keyExists = platform.SettingsKeyExists();
  if (!keyExists || !platform.ReadSetting("ParvaneDir"))
    WertSchreiben(platform, "ParvaneDir", state.ProgramDir);
  if (!keyExists || !platform.ReadSetting("ChooseHTMLFolder"))
    WertSchreiben(platform, "ChooseHTMLFolder", "False");
}

// The choice lives in state while the program runs and is stored here, so a change made in the
// menu reaches the settings when the window closes.
void Parvane::Form_Unload() {
  WertSchreiben(platform, "ChooseHTMLFolder", state.AskForHtmlLocation ? "True" : "False");
}

void Parvane::ShowHtmlLocation() {
  window.controls["mnuSaveDlg"].checked = state.AskForHtmlLocation;
  window.SetText("lblHTML",
                 state.AskForHtmlLocation
                     ? "You will be prompted to choose a location for the HTML file. Default file "
                       "name is <STEP File name> + \".htm\""
                     : "The HTML file will be created in the same directory and with the same "
                       "file name plus the extension \".htm\"");
}

void Parvane::mnuSaveDlg_Click() {
  // state is changed first and the window is derived from it, so the check mark and the label
  // cannot disagree.
  state.AskForHtmlLocation = !state.AskForHtmlLocation;
  ShowHtmlLocation();
}

// Gives the document that browsing would open, or an empty string while no STEP file is chosen,
// which the callers take as nothing to browse.
std::string Parvane::BrowseTarget() const {
  if (state.ChosenFile.empty()) return {};
  // The document written last for this file, wherever the Save dialog put it.
  if (!state.LastHtmlFile.empty() && state.LastHtmlSource == state.ChosenFile)
    return state.LastHtmlFile;
  // The remembered document counts only for the file it was made from. After another STEP file is
  // chosen, the name derived from that file is used instead.
  return HtmlNameFor(state.ChosenFile);
}

// The button and the menu entry get the same answer. It must be called again when the chosen file
// or its document changes, since the result is not kept up to date by itself.
void Parvane::ShowBrowseState() {
  const std::string target = BrowseTarget();
  const bool available = !target.empty() && platform.GetFileFacts(target).exists;
  window.Enable("cmdOeffnen", available);
  window.Enable("mnuBrowseHtml", available);
}

void Parvane::cmdOeffnen_Click() {
  const std::string target = BrowseTarget();
  if (target.empty()) return;
  // The file is looked up again on the click, because it can have been deleted or moved since the
  // button was enabled. The controls are then disabled before the message appears.
  if (!platform.GetFileFacts(target).exists) {
    ShowBrowseState();
    platform.MsgBox(
        "The HTML file " + target + " does not exist. Please create it with \"Create HTML\" first.",
        kParvane, MsgIcon::Critical);
    return;
  }
  if (!platform.OpenDocument(target))
    platform.MsgBox("The HTML file " + target +
                        " could not be shown: no web browser could be started for it. Please "
                        "open the file in your web browser.",
                    kParvane, MsgIcon::Critical);
}

void Parvane::cmdCancel1_Click() {
  platform.Beep();
  // The click only raises a flag and stops nothing itself; the running work has to look at it.
  // Both Cancel buttons raise the same one.
  state.AbortRequested = true;
}

void Parvane::cmdCancel2_Click() {
  platform.Beep();
  state.AbortRequested = true;
}

void Parvane::chkLineFeed_Click(bool checked) {
  window.controls["chkLineFeed"].checked = checked;
  // Only the availability of the box changes. Its check mark stays, so switching merging off and
  // on again brings back the earlier choice.
  window.Enable("chkComments", checked);
}

void Parvane::chkPages_Click(bool checked) {
  window.controls["chkPages"].checked = checked;
  window.Enable("txtPageSize", checked);
  // Clears a message about a wrong size when the option is switched; the next change of the text
  // checks the size again.
  window.SetText("lblPages", "");
}

void Parvane::txtPageSize_Change(const std::string& text) {
  // The text is stored even when it is no valid size, so the control keeps what was typed. "0", an
  // empty text and "12a" bring up the message, while " 200 " does not.
  window.controls["txtPageSize"].caption = text;
  window.SetText("lblPages", ParsePageSize(text) > 0 ? "" : parvanetext::kPageSizeWrong);
}

void Parvane::chkStyles_Click(bool checked) {
  window.controls["chkStyles"].checked = checked;
  // The warning comes after the choice is stored and only on switching on; it does not take the
  // choice back.
  if (checked) platform.MsgBox(parvanetext::kStylesWarning, kParvane, MsgIcon::Information);
}

std::string Parvane::DocumentationPath() const {
  std::string dir = state.ProgramDir;
  // Both separators are accepted, so a folder that ends in either gets no second one. An empty
  // folder gives the bare file name rather than a path from the root.
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + kDocumentationFile;
}

void Parvane::mnuDocumentation_Click() { platform.OpenDocument(DocumentationPath()); }

void Parvane::mnuHeimseite_Click() {
  const std::string target = HomepageTarget(platform, DocumentationPath());
  // An empty target means there is nothing to open, and the click then has no effect.
  if (!target.empty()) platform.OpenDocument(target);
}

// Assumes the rest goes on at the average speed so far. The two amounts must be in the same unit,
// as only their ratio counts.
void Parvane::Estimate(std::int64_t done, std::int64_t total) {
  // Avoids a division by zero before the first progress and leaves the status text as it is.
  if (done == 0) return;
  const std::int64_t e = ElapsedSeconds(state.OperationStart, platform.TickCount());
  // With 250 of 1000 done after 10 seconds, the whole takes 1000 * 10 / 250 = 40 seconds, so 30
  // remain. The product is formed in double, where a large byte count times the seconds cannot
  // overflow a 64-bit integer.
  const double estimate =
      static_cast<double>(total) * static_cast<double>(e) / static_cast<double>(done) -
      static_cast<double>(e);
  const std::int64_t r = RoundHalfEven(estimate);
  // Less than a second left, or more done than the total, clears the text instead of showing zero
  // or a negative time.
  window.panels["Status"] =
      r < 1 ? std::string() : "Approximately " + std::to_string(r) + " seconds remaining";
}

void Parvane::tmrConvert_Timer() { Estimate(state.BytesRead, state.FileLength); }
// A unit counts as 1024 bytes here, which brings UnitsDone to the byte measure of FileLength.
void Parvane::tmrUnix_Timer() { Estimate(state.UnitsDone * 1024, state.FileLength); }
// Measured in lines on both sides, unlike the two timers above, which compare bytes.
void Parvane::tmrZeit_Timer() { Estimate(state.ConvertedLines, state.LineCount); }

// Supplies the program name and hands on the other values unchanged, so the layout of the lines is
// decided by DiagnosticHeadLines.
std::vector<std::string> DiagnosticLines(const std::string& version, const std::string& revision,
                                         int screenWidthPx, int screenHeightPx, double twipsX,
                                         double twipsY, const SystemVersion& system) {
  return DiagnosticHeadLines("Parvane", version, revision, screenWidthPx, screenHeightPx, twipsX,
                             twipsY, system);
}

}  // namespace quorvel
