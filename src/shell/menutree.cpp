/*
 * Describes the main window's menu bar and toolbar as two constant tables and copies their
 * start-up state into a WindowState. Small builder functions fill one menu record each, so a table
 * row names only what differs from the defaults. The menu is a flat list whose nesting comes from
 * the parent names. InitialMainWindowState walks both lists and looks up each state by the entry's
 * name or the button's key, so those strings tie table and window state together.
 */
#include "shell/menutree.h"

namespace quorvel {

namespace {

// Fields not set here keep the defaults of MenuEntry: visible, not checkable, not a separator.
MenuEntry Item(std::string name, std::string parent, std::string caption, std::string shortcut = "",
               bool enabled = true) {
  MenuEntry e;
  e.name = std::move(name);
  e.parent = std::move(parent);
  e.caption = std::move(caption);
  e.shortcut = std::move(shortcut);
  e.enabled = enabled;
  return e;
}

// Starts enabled and without a shortcut, through the defaults of Item. Whether the entry is
// checked at the start is not part of the table.
MenuEntry Toggle(std::string name, std::string parent, std::string caption) {
  MenuEntry e = Item(std::move(name), std::move(parent), std::move(caption));
  e.checkable = true;
  return e;
}

// Separators carry a name because InitialMainWindowState fills a state for them too; that is how
// mnuStrich1 starts out hidden.
MenuEntry Separator(std::string name, std::string parent, bool visible = true) {
  MenuEntry e;
  e.name = std::move(name);
  e.parent = std::move(parent);
  e.separator = true;
  e.visible = visible;
  return e;
}

// Changes its own copy and returns it, so it can wrap Item inside the table; the entry stays
// enabled and differs only in being invisible.
MenuEntry Hidden(MenuEntry e) {
  e.visible = false;
  return e;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Every parent stands before its children: mnuBackColor names mnuColors, which names
// mnuSettings, whose empty parent puts it on the menu bar. Names must stay unique, since the name
// is all that InitialMainWindowState has to find an entry's state.
const std::vector<MenuEntry>& MainMenuEntries() {
  static const std::vector<MenuEntry> entries = {
      Item("mnuFile", "", "&File"),
      Item("mnuOpenStep", "mnuFile", "&Open STEP File ...", "Ctrl+O"),
      Item("mnuParse", "mnuFile", "&Parse STEP File", "Ctrl+P", false),
      Item("mnuFileInfo", "mnuFile", "Display &File Information", "", false),
      Separator("mnuFileSep1", "mnuFile"),
      Item("mnuLoadParsed", "mnuFile", "&Load Trellith ...", "Ctrl+L"),
      Item("mnuSaveParsed", "mnuFile", "&Save Trellith ...", "Ctrl+S", false),
      Item("mnuDrucken", "mnuFile", "P&rint current Diagram", "Ctrl+R", false),
      Item("mnuExport", "mnuFile", "Export &Diagram ...", "", false),
      Separator("mnuStrich1", "mnuFile", false),
      Hidden(Item("mnuLetzteDatei1", "mnuFile", "&1 ")),
      Hidden(Item("mnuLetzteDatei2", "mnuFile", "&2 ")),
      Hidden(Item("mnuLetzteDatei3", "mnuFile", "&3 ")),
      Hidden(Item("mnuLetzteDatei4", "mnuFile", "&4 ")),
      Separator("mnuFileSep2", "mnuFile"),
      Item("mnuExit", "mnuFile", "&Exit", "Ctrl+Q"),

      Item("mnuEdit", "", "&Edit"),
      Item("mnuUndo", "mnuEdit", "&Undo", "Ctrl+Z", false),
      Item("mnuRedo", "mnuEdit", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", false),
      Separator("mnuEditSep1", "mnuEdit"),
      Item("mnuArrange", "mnuEdit", "&Arrange Diagram", "Ctrl+Shift+A", false),

      Item("mnuView", "", "&View"),
      Item("mnuZoomIn", "mnuView", "Zoom &In", "Ctrl++; Ctrl+="),
      Item("mnuZoomOut", "mnuView", "Zoom &Out", "Ctrl+-"),
      Item("mnuZoom100", "mnuView", "&Actual Size (100 %)", "Ctrl+0"),
      Item("mnuFitDiagram", "mnuView", "&Fit Diagram", "Ctrl+9"),

      Item("mnuSettings", "", "&Settings"),
      Toggle("mnuEckig", "mnuSettings", "&Perpendicular Connections"),
      Toggle("mnuLabels", "mnuSettings", "&Auto-add Labels"),
      Toggle("mnuGrid", "mnuSettings", "&Enable Grid"),
      Toggle("mnuFullscreen", "mnuSettings", "F&ull screen Screenshot"),
      Toggle("mnuDecoded", "mnuSettings", "Show &Decoded Strings"),
      Separator("mnuSettingsSep1", "mnuSettings"),
      Item("mnuColors", "mnuSettings", "&Colors"),
      Item("mnuBackColor", "mnuColors", "&Background ..."),
      Item("mnuForeColor", "mnuColors", "&Foreground ..."),
      Item("mnuActiveColor", "mnuColors", "&Active Item ..."),
      Item("mnuFonts", "mnuSettings", "Default &Fonts"),
      Item("mnuFontEntity", "mnuFonts", "&Entities + Attributes ..."),
      Item("mnuFontLabel", "mnuFonts", "&Label ..."),
      Item("mnuPrinterOptions", "mnuSettings", "&Printer options"),
      Toggle("mnuDefaultPrinter", "mnuPrinterOptions", "Always use &default printer"),
      Toggle("mnuFitToPage", "mnuPrinterOptions", "&Fit image to page"),
      Toggle("mnuKeineFarben", "mnuPrinterOptions", "Disregard &Color settings"),
      Separator("mnuSettingsSep2", "mnuSettings"),
      Item("mnuSaveDefaults", "mnuSettings", "&Save Default Settings"),
      Item("mnuLoadDefaults", "mnuSettings", "&Load Default Settings"),
      Separator("mnuSettingsSep3", "mnuSettings"),
      Item("mnuAdvanced", "mnuSettings", "Ad&vanced Settings ..."),
      Item("mnuDatabase", "mnuSettings", "Display &Label Database"),

      Item("mnuDiagram", "", "&Trellith"),
      Item("mnuDoku", "mnuDiagram", "&Documentation", "", false),
      Item("mnuTagestip", "mnuDiagram", "Show &Tip of the Day"),
      Separator("mnuDiagramSep1", "mnuDiagram"),
      Item("mnuHomepage", "mnuDiagram", "Trellith &Homepage"),
      Item("mnuAbout", "mnuDiagram", "&About Trellith ..."),
  };
  return entries;
}

// Built once, like the menu list. Separators take a number too: buttons 1 to 3 are followed by a
// gap at 4, and the next button is 5. A row inserted in between means renumbering the rows after
// it.
const std::vector<ToolbarButton>& MainToolbarButtons() {
  static const std::vector<ToolbarButton> buttons = {
      {1, "OpenStep", "Open a STEP file"},
      {2, "ParseFile", "Parse the current STEP file"},
      {3, "FileInfo", "Display information about the current file"},
      {4, "", ""},
      {5, "OpenDiagram", "Open an Trellith"},
      {6, "SaveDiagram", "Save the current Diagram"},
      {7, "Snapshot", "Select an area to be copied to the Clipboard"},
      {8, "PrintDiagram", "Print the current Trellith"},
      {9, "", ""},
      {10, "ClearDiagram", "Clear the Diagram"},
      {11, "RemoveEntity", "Delete the currently selected item"},
      {12, "Suchen", "Search for Entities"},
      {13, "Liste", "Toggle list (all/related/relating/attributes)"},
      {14, "Label", "Add a label to the Diagram"},
      {15, "", ""},
      {16, "Undo", "Undo the last change of the Diagram"},
      {17, "Redo", "Redo the last undone change"},
      {18, "", ""},
      {19, "Cancel", "Cancel the current action"},
      {20, "", ""},
      {21, "Hilfe", "Display the Trellith Documentation"},
  };
  return buttons;
}

void InitialMainWindowState(WindowState& window) {
  for (const MenuEntry& e : MainMenuEntries()) {
    // The state is held by reference, so the assignments reach the window and not a copy. Shortcut
    // and checkable are not transferred; they are found only in the table.
    ControlState& c = window.Control(e.name);
    c.caption = e.caption;
    c.enabled = e.enabled;
    c.visible = e.visible;
  }
  for (const ToolbarButton& b : MainToolbarButtons()) {
    // Toolbar separators have an empty key; without this skip all five would ask for the same
    // button "".
    if (b.key.empty()) continue;
    ControlState& c = window.Button(b.key);
    c.tooltip = b.tooltip;
    // Nothing is loaded yet: only the opening commands and the help can be used.
    c.enabled = b.key == "OpenStep" || b.key == "OpenDiagram" || b.key == "Hilfe";
  }
}

}  // namespace quorvel
