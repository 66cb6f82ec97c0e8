// The main window's menu bar and toolbar as data: every entry with its name, caption and
// shortcut, every toolbar button with its key and tooltip. The Qt window is built from these.
#pragma once

#include <string>
#include <vector>

#include "platform/windowstate.h"

namespace quorvel {

struct MenuEntry {
  std::string name;      // control name, e.g. "mnuOpenStep"
  std::string parent;    // name of the menu it belongs to; empty for the menu bar
  std::string caption;   // "&" marks the access key; empty for a separator
  std::string shortcut;  // e.g. "Ctrl+O"; alternatives separated by "; "
  bool separator = false;
  bool checkable = false;
  bool enabled = true;  // state when the window opens
  bool visible = true;
};

struct ToolbarButton {
  int index;            // 1-based position
  std::string key;      // empty for a separator
  std::string tooltip;  // as set at start-up
};

const std::vector<MenuEntry>& MainMenuEntries();
const std::vector<ToolbarButton>& MainToolbarButtons();

// Captions, enabled and visible flags of every menu entry and toolbar button as the window
// opens: nothing loaded, only the opening commands available.
void InitialMainWindowState(WindowState& window);

}  // namespace quorvel
