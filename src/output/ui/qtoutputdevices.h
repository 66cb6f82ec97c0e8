// The output devices on Qt: the current printer (QPrinter) with Qt's print dialog, which also
// prints to a PDF file, the preview window, the system clipboard and the image writers.
#pragma once

#include <QPrinter>
#include <QSizeF>
#include <memory>

#include "output/outputdevices.h"
#include "output/ui/frmpreview.h"

class QWidget;

namespace quorvel {

class QtOutputDevices : public OutputDevices {
 public:
  QtOutputDevices(double twipsPerPixel, QWidget* window);
  ~QtOutputDevices() override;

  void ShowPrinterDialog() override;
  void OpenPreview(const PageContent& page) override;
  bool ShowPreview() override;
  std::string PrintPage(const PageContent& page) override;
  void ClosePreview() override;
  std::string CopyToClipboard(const DisplayList& list, const TwipsRect& area) override;
  std::string WriteExport(const DisplayList& list, const ExportRequest& request) override;

  // The current printer, kept for the program's run.
  QPrinter& printer() { return printer_; }
  frmPreview* preview() const { return preview_.get(); }
  // The printable area of the current printer's page in twips.
  QSizeF PageTwips() const;
  // What the preview's caption calls the printer.
  QString PrinterName() const;

 private:
  double tpp_;
  QWidget* window_;
  QPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<frmPreview> preview_;
};

}  // namespace quorvel
