// What printing, snapshots and export ask of the machine: the printer with its dialog and the
// preview window, the clipboard and the image files. Each gets the diagram as a display list
// and paints it at its own resolution. The Qt side lives in output/ui/; every call fails or does
// nothing by default, so the core runs without them.
#pragma once

#include <string>

#include "diagram/displaylist.h"
#include "output/pagelayout.h"

namespace quorvel {

// Everything a printed page shows.
struct PageContent {
  DisplayList list;    // the diagram in print colours
  TwipsRect viewport;  // the part of the list that the viewport shows
  std::string header;  // "Trellith from ..."
  bool fit = false;    // FitImageToPage
};

enum class ExportFormat { None, Svg, Pdf, Png };

struct ExportRequest {
  std::string path;
  ExportFormat format = ExportFormat::None;
  double scale = 1;  // PNG pixels per screen pixel
  TwipsRect area;    // the part of the list to write
};

class OutputDevices {
 public:
  virtual ~OutputDevices() = default;

  // The system's print dialog: may choose another current printer and its orientation. A
  // cancelled dialog changes nothing.
  virtual void ShowPrinterDialog() {}
  // Loads the preview window and renders the page into it once.
  virtual void OpenPreview(const PageContent& /*page*/) {}
  // Shows the preview modally: true when the user chose "&Print", false for "&Close".
  virtual bool ShowPreview() { return false; }
  // Prints one page on the current printer: empty when it was printed, else what went wrong.
  virtual std::string PrintPage(const PageContent& /*page*/) { return "No printer is available."; }
  virtual void ClosePreview() {}

  // Puts the picture of an area of the list (twips of the drawing surface) on the clipboard, at
  // the screen's resolution: empty when done, else what went wrong.
  virtual std::string CopyToClipboard(const DisplayList& /*list*/, const TwipsRect& /*area*/) {
    return "The clipboard is not available.";
  }
  // Writes an area of the list to a file, completely or not at all: empty when done.
  virtual std::string WriteExport(const DisplayList& /*list*/, const ExportRequest& /*request*/) {
    return "No image writer is available.";
  }
};

}  // namespace quorvel
