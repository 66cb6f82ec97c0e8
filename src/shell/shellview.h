// What the main window's procedures ask of the windows around them: showing the main window
// and the secondary windows, the splash status, redrawing and closing. The Qt main window
// implements it; every call does nothing by default, so the core runs without windows.
#pragma once

#include <string>

#include "diagram/diagramtables.h"
#include "diagram/editlinks.h"
#include "diagram/neighbourhood.h"
#include "labels/newlabelprompt.h"

namespace quorvel {

class ShellView {
 public:
  virtual ~ShellView() = default;
  // Shows the splash window if needed and puts a status text on it (color -1 = default).
  virtual void SplashStatus(const std::string& /*text*/, int /*color*/) {}
  virtual void CloseSplash() {}
  virtual void ShowMainWindow() {}
  // Draws the window state now (after a command, before a dialog).
  virtual void Redraw() {}
  // Ends the program the way closing the window does.
  virtual void CloseMainWindow() {}

  // Secondary windows.
  virtual void ShowAbout() {}
  virtual void ShowFileInfo() {}  // modal
  virtual void ShowTipOfTheDay() {}
  virtual void ShowLabelDatabase() {}
  // The graphic settings dialog, modal; it changes the record only when applied.
  virtual void ShowAdvancedSettings(GraphicSettings& /*record*/) {}
  virtual void UnloadSecondaryWindows() {}
  virtual void ShowDiagnostics() {}
  // The label dialog: the text chosen, empty when cancelled.
  virtual std::string ShowNewLabel() { return {}; }
  // The link dialog over its state, modal.
  virtual void ShowEditLinks(EditLinks& /*dialog*/) {}
  // The Add Neighbourhood dialog over its state, modal; applying it adds the boxes.
  virtual void ShowNeighbourhood(NeighbourhoodDialog& /*dialog*/) {}
  // The prompt for a link label the database does not know, modal.
  virtual void ShowNeuesLabel(NewLabelPrompt& /*prompt*/) {}
};

}  // namespace quorvel
