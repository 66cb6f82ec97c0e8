/*
 * Carries out printing, preview, clipboard and export on one QPrinter and one window. The dialog
 * changes the same printer that PageTwips, the preview and PrintPage read, so a choice made there
 * affects what follows. A preview is built by OpenPreview, run by ShowPreview and destroyed by
 * ClosePreview. Operations that return a string give an empty one on success and otherwise a
 * message.
 */
#include "output/ui/qtoutputdevices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QWidget>

#include "output/ui/diagramrender.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

QtOutputDevices::QtOutputDevices(double twipsPerPixel, QWidget* window)
    : tpp_(twipsPerPixel), window_(window) {
  printer_.setDocName("Trellith");
}

QtOutputDevices::~QtOutputDevices() = default;

// A point is 20 twips, so a printable area of 500 x 700 points gives 10000 x 14000.
QSizeF QtOutputDevices::PageTwips() const {
  const QRectF printable = printer_.pageLayout().paintRect(QPageLayout::Point);
  return printable.size() * 20;
}

QString QtOutputDevices::PrinterName() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat)
    return printer_.outputFileName().isEmpty() ? QString("PDF") : printer_.outputFileName();
  return printer_.printerName();
}

void QtOutputDevices::ShowPrinterDialog() {
  // A cancelled dialog leaves the printer as it was; the command goes on with it.
  QPrintDialog dialog(&printer_, window_);
  // This replaces Qt's default options, so no page range is offered; PrintPage draws a single
  // page.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  dialog.exec();
}

void QtOutputDevices::OpenPreview(const PageContent& page) {
  preview_ = std::make_unique<frmPreview>(tpp_, window_);
  preview_->RenderPage(page, PageTwips());
  const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
  // A screen 1080 pixels high at 15 twips per pixel gives 16200 twips.
  const double screenHeight = screen ? screen->size().height() * tpp_ : 9000;
  const int orientation = printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  preview_->ShowPreview(orientation, screenHeight, PrinterName());
}

// Blocks until the user closes the dialog. The object stays afterwards, so its tag can still be
// read.
bool QtOutputDevices::ShowPreview() {
  if (!preview_) return false;
  preview_->exec();
  return preview_->Tag() == "print";
}

void QtOutputDevices::ClosePreview() { preview_.reset(); }

std::string QtOutputDevices::PrintPage(const PageContent& page) {
  if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty())
    return "No printer is installed. Choose a printer or a PDF file in the print dialog (turn off "
           "\"Always use default printer\" in the printer options).";
  const QSizeF pageTwips = PageTwips();
  QPainter p;
  if (!p.begin(&printer_)) return "The printer could not be started.";
  // One unit of the page is one twip.
  const double resolution = printer_.resolution();
  // At 600 dots per inch the factor is 600 / 1440, so 1440 twips cover 600 dots, one inch.
  p.scale(resolution / 1440.0, resolution / 1440.0);
  RenderPrintPage(p, pageTwips, page, LongDateNow(), LongTimeNow());
  // Ending the painter finishes the print job, so the printer's state is checked only after that.
  if (!p.end() || printer_.printerState() == QPrinter::Error)
    return "The printer reported an error.";
  return {};
}

std::string QtOutputDevices::CopyToClipboard(const DisplayList& list, const TwipsRect& area) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return "The clipboard is not available.";
  const double ratio = window_ ? window_->devicePixelRatioF() : qApp->devicePixelRatio();
  const QImage image = RenderAreaImage(list, area, ratio);
  clipboard->setImage(image);
  // setImage returns nothing, so the clipboard is read back to find out whether it holds a
  // picture.
  const QMimeData* data = clipboard->mimeData();
  if (!data || !data->hasImage()) return "The clipboard did not take the picture.";
  return {};
}

std::string QtOutputDevices::WriteExport(const DisplayList& list, const ExportRequest& request) {
  return WriteExportFile(list, request);
}

}  // namespace quorvel
