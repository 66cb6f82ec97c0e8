// What a window shows, as plain data: the core's procedures change it, the Qt window draws it.
// Controls are addressed by their names (menus, labels, buttons) and toolbar buttons and
// status-bar panels by their keys, exactly as the procedures name them.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/textlist.h"

namespace quorvel {

struct ControlState {
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  std::string caption;  // caption of a menu entry or button, text of a label
  std::string tooltip;
  int color = -1;  // text colour as red + 256*green + 65536*blue, -1 for the default
};

struct ListState {
  TextList items;
  int selected = -1;  // 0-based index of the selected entry, -1 for none
};

enum class Pointer { Normal, Hourglass };

struct WindowState {
  std::string caption;
  Pointer pointer = Pointer::Normal;
  std::map<std::string, ControlState> buttons;   // toolbar buttons by key
  std::map<std::string, ControlState> controls;  // menus, labels, check boxes, ... by name
  std::map<std::string, std::string> panels;     // status-bar panels by key
  std::map<std::string, double> progress;        // progress bars by name, always 0..100
  std::map<std::string, ListState> lists;        // drop-down lists by name

  ControlState& Button(const std::string& key) { return buttons[key]; }
  ControlState& Control(const std::string& name) { return controls[name]; }

  void Enable(const std::string& name, bool on = true) { controls[name].enabled = on; }
  void EnableButton(const std::string& key, bool on = true) { buttons[key].enabled = on; }
  void Show(const std::string& name, bool on = true) { controls[name].visible = on; }
  void SetText(const std::string& name, const std::string& text) { controls[name].caption = text; }
  const std::string& Text(const std::string& name) { return controls[name].caption; }
  void SetProgress(const std::string& name, double value) {
    progress[name] = std::clamp(value, 0.0, 100.0);
  }
};

}  // namespace quorvel
