// The Settings menu of the main window: switches, colours, fonts and the default settings.
// They change the running settings only; the store is written by "Save Default Settings".
#include <cmath>

#include "shell/frmhaupt.h"
#include "shell/settingsstore.h"

namespace quorvel {

void frmHaupt::mnuEckig_Click() {
  settings.StraightConnections = !settings.StraightConnections;
  ShowSettingSwitches(settings, window);
  MachMaFrisch();
}

void frmHaupt::mnuLabels_Click() {
  settings.AutoLabel = !settings.AutoLabel;
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuGrid_Click() {
  settings.SnapToGrid = !settings.SnapToGrid;
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuFullscreen_Click() {
  settings.ScreenshotFullscreen = !settings.ScreenshotFullscreen;
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuDefaultPrinter_Click() {
  settings.AlwaysDefaultPrinter = !settings.AlwaysDefaultPrinter;
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuFitToPage_Click() {
  settings.FitImageToPage = !settings.FitImageToPage;
  ShowSettingSwitches(settings, window);
  if (settings.FitImageToPage) {
    view.Redraw();
    platform.MsgBox(
        "Enabling this option may result in poor quality of the printout, since the Diagram is "
        "printes as a Bitmap which is scaled (usually enlarged) to fit the page.",
        kTrellith, MsgIcon::Exclamation);
  }
}

// Strings are shown decoded or as the file writes them: the boxes, lists and windows that show
// them are drawn again.
void frmHaupt::mnuDecoded_Click() {
  settings.ShowDecodedStrings = !settings.ShowDecodedStrings;
  ShowSettingSwitches(settings, window);
  MachMaFrisch();
}

void frmHaupt::mnuKeineFarben_Click() {
  settings.DisregardColors = !settings.DisregardColors;
  ShowSettingSwitches(settings, window);
}

void frmHaupt::mnuBackColor_Click() {
  if (auto color = platform.ShowColor("Choose Background Color", settings.ColorBack)) {
    settings.ColorBack = *color;
    MachMaFrisch();
  }
}

void frmHaupt::mnuForeColor_Click() {
  if (auto color = platform.ShowColor("Choose Foreground Color", settings.ColorFore)) {
    settings.ColorFore = *color;
    MachMaFrisch();
  }
}

void frmHaupt::mnuActiveColor_Click() {
  if (auto color = platform.ShowColor("Choose Color for active Items", settings.ColorActive)) {
    settings.ColorActive = *color;
    MachMaFrisch();
  }
}

namespace {
// The dialog is preset with the size rounded to a whole point.
FontSpec DialogPreset(FontSpec font) {
  font.Size = std::nearbyint(font.Size);
  return font;
}
}  // namespace

void frmHaupt::mnuFontEntity_Click() {
  if (auto font = platform.ShowFont("Choose default Font for Entities and Attributes",
                                    DialogPreset(settings.FontEntity))) {
    settings.FontEntity = *font;
    MachMaFrisch();
  }
}

void frmHaupt::mnuFontLabel_Click() {
  if (auto font =
          platform.ShowFont("Choose default Font for Labels", DialogPreset(settings.FontLabel))) {
    settings.FontLabel = *font;
    MachMaFrisch();
  }
}

void frmHaupt::mnuSaveDefaults_Click() { SaveDefaults(platform, settings); }

void frmHaupt::mnuLoadDefaults_Click() { LoadDefaults(); }

}  // namespace quorvel
