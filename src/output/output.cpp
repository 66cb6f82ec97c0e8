/*
 * Runs the print, snapshot and export commands by handing the diagram's display list to the device
 * behind Devices. Before a picture is made, ColorActive in the shared settings is set to the
 * background colour so that the active item is not highlighted, and it is put back afterwards. An
 * area snapshot spans two calls: FertigZumSchuss saves and changes the window state,
 * SnapshotAreaSelected copies the area and restores that state, and selecting_ links the two.
 * Devices report failure as a non-empty text, which is shown in a message.
 */
#include "output/output.h"

#include "output/outputareas.h"
#include "output/printcolors.h"

namespace quorvel {

namespace {

// What the area selection switches off: the toolbar as a whole, the item list and the menus.
constexpr const char* kOffDuringSelection[] = {"Toolbar", "cmbEntityWahl", "mnuFile", "mnuSettings",
                                               "mnuDiagram"};

}  // namespace

// Devices starts at this object's own noDevices_ and Refresh at an empty function, so commands can
// run before a window replaces them. Only the address of noDevices_ is taken here, since that
// member is constructed later.
Output::Output(StepSession& session, UserSettings& settings, Diagram& diagram)
    : Devices(&noDevices_),
      Refresh([] {}),
      session_(session),
      settings_(settings),
      diagram_(diagram) {}

void Output::Message(const std::string& text, MsgIcon icon) {
  session_.platform.MsgBox(text, kTrellith, icon);
}

void Output::DruckMalWas() {
  if (diagram_.BoxCount() + diagram_.LabelCount() == 0) {
    Message("Nothing to print.", MsgIcon::Exclamation);
    return;
  }
  // The print colours stay in force until the preview is closed, because page() takes the display
  // list afresh for the preview and for each printed page.
  PrintColors colors;
  colors.Apply(diagram_, settings_);
  Refresh();

  if (!settings_.AlwaysDefaultPrinter) Devices->ShowPrinterDialog();

  // The page shows what the viewport shows, in print colours.
  auto page = [&] {
    PageContent content;
    content.list = diagram_.Display();
    const DiagramViewport& v = diagram_.View;
    // DiagramLeft and DiagramTop are the surface's offset within the viewport, hence the sign
    // change: at DiagramLeft -300 the visible part begins at x = 300.
    content.viewport = {static_cast<double>(-v.DiagramLeft), static_cast<double>(-v.DiagramTop),
                        static_cast<double>(v.FensterWidth), static_cast<double>(v.FensterHeight)};
    content.header = PageHeaderText(session_.header.CurrentFileName);
    content.fit = settings_.FitImageToPage;
    return content;
  };
  Devices->OpenPreview(page());
  // Each "&Print" prints one page and then shows the preview again, even after a failed print;
  // only closing it ends the loop.
  while (Devices->ShowPreview()) {
    const std::string error = Devices->PrintPage(page());
    if (!error.empty()) Message("The diagram could not be printed: " + error, MsgIcon::Exclamation);
  }
  Devices->ClosePreview();

  colors.Restore(diagram_, settings_);
  Refresh();
}

void Output::Snapshot() {
  if (!settings_.ScreenshotFullscreen) {
    FertigZumSchuss();
    return;
  }
  const std::int32_t active = settings_.ColorActive;
  settings_.ColorActive = settings_.ColorBack;
  Refresh();
  // The copy must come before the colour is put back, and the message waits until the screen has
  // its normal colours again.
  const bool copied = TolkScheibenSchuss(true);
  settings_.ColorActive = active;
  Refresh();
  if (copied) Message("Trellith copied to Clipboard", MsgIcon::Information);
}

void Output::FertigZumSchuss() {
  // A second start would save the changed colour, the prompt and the disabled controls as the
  // state to restore, so it is ignored.
  if (selecting_) return;
  Refresh();
  savedActive_ = settings_.ColorActive;
  settings_.ColorActive = settings_.ColorBack;
  WindowState& w = session_.window;
  savedStatus_ = w.panels["Status"];
  w.panels["Status"] = "Define area to be copied to clipboard";
  for (const char* name : kOffDuringSelection) {
    // The previous state is kept for each control, so that one already disabled before the
    // selection stays disabled after it.
    savedEnabled_[name] = w.Control(name).enabled;
    w.Enable(name, false);
  }
  selecting_ = true;
  diagram_.Drag.SnapshotSelecting = true;
}

void Output::SnapshotAreaSelected() {
  if (!selecting_) return;
  // Copied first, while ColorActive still equals the background; the state is restored even when
  // the copy fails.
  const bool copied = TolkScheibenSchuss(false);
  selecting_ = false;
  diagram_.Drag.SnapshotSelecting = false;
  settings_.ColorActive = savedActive_;
  WindowState& w = session_.window;
  for (const auto& [name, enabled] : savedEnabled_) w.Enable(name, enabled);
  w.panels["Status"] = savedStatus_;
  Refresh();
  if (copied) Message("Trellith copied to Clipboard", MsgIcon::Information);
}

bool Output::TolkScheibenSchuss(bool fullscreen) {
  Platform& p = session_.platform;
  const TwipsRect area = SnapshotSource(diagram_.View, diagram_.Drag.picSchuss, fullscreen,
                                        p.TwipsPerPixelX(), p.TwipsPerPixelY());
  if (area.Empty()) {
    Message("The selected area is empty: nothing was copied to the Clipboard.",
            MsgIcon::Exclamation);
    return false;
  }
  const std::string error = Devices->CopyToClipboard(diagram_.Display(), area);
  if (!error.empty()) {
    Message("The diagram could not be copied to the Clipboard: " + error, MsgIcon::Exclamation);
    return false;
  }
  return true;
}

void Output::mnuExport_Click() {
  if (diagram_.BoxCount() + diagram_.LabelCount() == 0) {
    Message("Nothing to export.", MsgIcon::Exclamation);
    return;
  }
  FileDialogOptions options;
  options.title = "Export Diagram";
  options.filter = kExportFilter;
  // Proposed beside the diagram or Part 21 file last opened or saved, under its name.
  const std::string& file = settings_.RecentFiles[0];
  options.initialDir = session_.DialogFolder();
  options.fileName = DefaultExportName(file.empty() ? session_.header.CurrentFileName : file);
  options.overwritePrompt = true;
  const std::string path = session_.platform.ShowSave(options);
  if (path.empty()) return;
  if (ExportDiagram(path)) session_.window.panels["Status"] = "Diagram exported to " + path;
}

bool Output::ExportDiagram(const std::string& path) {
  if (diagram_.BoxCount() + diagram_.LabelCount() == 0) {
    Message("Nothing to export.", MsgIcon::Exclamation);
    return false;
  }
  ExportRequest request = ExportRequestFor(path);
  if (request.format == ExportFormat::None) {
    Message("Choose a file name ending in .svg, .pdf or .png.", MsgIcon::Exclamation);
    return false;
  }
  // The export shows the diagram as the screen does, without the active item's highlight.
  const std::int32_t active = settings_.ColorActive;
  settings_.ColorActive = settings_.ColorBack;
  // The list is held in its own object, so the colour can be put back at once and the texts
  // changed for SVG without touching the diagram.
  DisplayList list = diagram_.Display();
  settings_.ColorActive = active;
  if (request.format == ExportFormat::Svg) MakeXmlAllowed(list);
  // Measured with a margin of four screen pixels: 60 twips at 15 twips per pixel.
  request.area = DrawingBounds(list, 4 * list.twipsPerPixelX);
  const std::string error = Devices->WriteExport(list, request);
  if (!error.empty()) {
    Message("The diagram could not be exported to " + path + ": " + error, MsgIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace quorvel
