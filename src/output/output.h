// The output commands of the main window: printing with preview (DruckMalWas), clipboard
// snapshots of the viewport or of a dragged area (the toolbar's "Snapshot", FertigZumSchuss,
// TolkScheibenSchuss) and File > Export Diagram. The pictures are painted from the diagram's
// display list by the output devices, never copied from the screen: they are sharp at the
// target's resolution and right when another window covers the diagram.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "diagram/diagram.h"
#include "output/outputdevices.h"
#include "part21/stepsession.h"
#include "settings/usersettings.h"

namespace quorvel {

class Output {
 public:
  Output(StepSession& session, UserSettings& settings, Diagram& diagram);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  OutputDevices* Devices;  // never null
  // Redraws the diagram in the current colours (MachMaFrisch) and shows the window state.
  std::function<void()> Refresh;

  // The print command ("P&rint current Diagram", toolbar "PrintDiagram").
  void DruckMalWas();

  // Toolbar "Snapshot": copies the viewport at once in full-screen mode, otherwise lets the
  // user drag the area first.
  void Snapshot();
  // Enters the area selection: no highlight, the status text, toolbar, item list and menus off.
  void FertigZumSchuss();
  // The rubber band was released (the diagram set picSchuss): copies the area and ends the
  // selection.
  void SnapshotAreaSelected();
  bool Selecting() const { return selecting_; }

  // File > Export Diagram ...: the whole diagram as SVG, PDF or PNG, by the name's ending.
  void mnuExport_Click();
  // Writes the export without asking; false (after a message) when nothing was written.
  bool ExportDiagram(const std::string& path);

 private:
  // Copies the snapshot area of the mode; false (after a message) when nothing was copied.
  bool TolkScheibenSchuss(bool fullscreen);
  void Message(const std::string& text, MsgIcon icon);

  StepSession& session_;
  UserSettings& settings_;
  Diagram& diagram_;
  OutputDevices noDevices_;

  // What the area selection changed, to put back when it ends.
  bool selecting_ = false;
  std::int32_t savedActive_ = 0;
  std::string savedStatus_;
  std::map<std::string, bool> savedEnabled_;
};

}  // namespace quorvel
