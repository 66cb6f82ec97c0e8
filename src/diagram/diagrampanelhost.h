// What the diagram panel asks of the window it sits in: the diagram and the settings it shows,
// and the commands its mouse, keys, scroll bars and context menu start. The main window's core
// implements it and runs each event as one of its commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "diagram/diagram.h"
#include "settings/usersettings.h"

namespace quorvel {

class DiagramPanelHost {
 public:
  virtual ~DiagramPanelHost() = default;

  virtual Diagram& ShownDiagram() = 0;
  virtual const UserSettings& ShownSettings() const = 0;
  // The size of one screen pixel in twips now.
  virtual double TwipsPerPixel() = 0;

  // Mouse on the surface in twips (button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt) and
  // keys as Windows key codes.
  virtual void Item_MouseDown(bool isLabel, std::int32_t index, int button) = 0;
  virtual void picDiagram_MouseDown(int button, int shift, double x, double y) = 0;
  virtual void picDiagram_MouseMove(int button, int shift, double x, double y) = 0;
  virtual void picDiagram_MouseUp(int button, int shift, double x, double y) = 0;
  virtual void picDiagram_DblClick() = 0;
  virtual void Form_KeyDown(int keyCode, int shift) = 0;
  virtual void Form_KeyUp(int keyCode, int shift) = 0;
  // Tab order; false when the focus should leave the diagram.
  virtual bool FocusNextItem(bool backwards) = 0;
  virtual void HScroll_Change(int value) = 0;
  virtual void VScroll_Change(int value) = 0;
  // The wheel with Ctrl: zoom steps (positive in) around a point of the viewport, in twips of
  // the screen from its top-left corner.
  virtual void Zoom_Wheel(int steps, double x, double y) = 0;
  // The room for the viewport and its scroll bars, in twips.
  virtual void Form_Resize(std::int32_t viewportAreaWidth, std::int32_t viewportAreaHeight) = 0;
  // The context menu's commands by control name, and the entries of its Add sub-menus.
  virtual void Menu_Click(const std::string& name) = 0;
  virtual void ContextMenuEntry_Click(const std::string& subMenu, std::size_t entry) = 0;
};

}  // namespace quorvel
